#pragma once
// Why the farm refused an action. A refused action changes nothing; the screen that asked tells
// the player in its own words.
namespace farm {

enum class Refusal {
    None,
    NoGold,       // not enough gold
    NoGems,       // not enough gems
    FieldFull,    // no room for another chicken on the field
    EggsShort,    // the egg stock does not cover the request
    BuyerGone,    // the buyer no longer waits
    TopLevel,     // already at the highest level
    NotReady,     // the target is not reached yet (quest tier, collection reward)
    UnknownKind,  // no such chicken kind or level in the table
    SaveFailed,   // the save could not be written; nothing changed
    Running,      // the timed buff runs already
    NoNetwork,    // the device has no network
};

// The player's message for a refusal where the farm has one word for it; empty otherwise.
const char* refusalToast(Refusal r);

}  // namespace farm
