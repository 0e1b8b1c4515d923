#pragma once
// The string-keyed dictionaries of the design data and the game's own tables, in insertion
// order ("in the dictionary's order").
#include <string>
#include <vector>

#include "engine/core/OrderedDict.h"

namespace data {

template <class V>
using OrderedDict = engine::OrderedDict<V>;

using StringIntDictionary = OrderedDict<int>;
using StringFloatDictionary = OrderedDict<float>;
using StringBoolDictionary = OrderedDict<bool>;
using StringSpriteDictionary = OrderedDict<std::string>;  // sprite names
using StringIntListDictionary = OrderedDict<std::vector<int>>;
using StringFloatListDictionary = OrderedDict<std::vector<float>>;

}  // namespace data
