#pragma once
// What the president of the chicken company says, line by line, and the tutorial's steps.
#include <array>
#include <cstdint>

namespace ui {

// The steps: each is done when its condition holds (Tutorial::stepMet).
enum class TutorialState : std::int32_t {
    None = -1,     // never done: the step last met before the first
    Start = 0,     // a chicken is on the field
    EggOut = 1,    // five eggs lie on the field
    EggIn = 2,     // the egg stock is 15 or more
    EggInAll = 3,  // no egg is left on the field
    Buyer = 4,     // no buyer waits
    Merge = 5,     // a level-2 chicken was made and its popup is closed
    Buff = 6,      // the fast-laying buff runs
    End = 7,       // never done
};

const char* tutorialStateName(TutorialState s);

// Shown in order, one per messageCall.
inline constexpr std::array<const char*, 25> kTutorialScript{
    "안녕하세요 저는 꼬꼬회사 사장입니다.",
    "새로운 노ㅇ...아니 농장주시군요!",
    "이제 막 시작하시는 농장주에게 제가 몇가지 알려드리겠습니다.",
    "우선 [닭 구매 버튼]을 눌러 닭을 구매하세요",
    "좋아요!! 잘하시는데요!",
    "그럼 닭을 터치해서 달걀을 낳게 해보세요",
    "그렇죠! 이제 손가락을 움직여서 달걀을 회수해보세요",
    "좋아요 선물로 달걀을 좀 드리겠습니다.",
    "오 이런! 농장에 흘려버렸네요",
    "달걀이 많다면 [달걀 회수 버튼]을  눌러 모든 알을 회수해보세요",
    "달걀이 많이 모였네요",
    "이제 바이어를 터치해서 알을 판매해보세요",
    "잘하셨습니다. 선물로 암탉을 드릴께요",
    "이번엔 더 좋은 닭을 만드는 방법을 알려드릴께요",
    "암탉을 끌어다 다른 암탉과 합성해보세요",
    "잘 따라와 주시니 선물로 암탉을 더 드릴께요",
    "아 참 저희가 새로운 사업을 시작했는데 이번 한번 무료로 서비스를 받아보시죠",
    "버프 버튼을 눌러서 버프를 받아보세요",
    "감사합니다 앞으로도 저희 꼬꼬회사를 많이 애용해주세요",
    "이제 대략적인 농장 운영방법을 배운거 같네요",
    "저희 꼬꼬회사에서는 달걀농장을 키우는데 많은 도움을 드립니다.",
    "꼬꼬회사에 투자해주시면 제가 정말 기쁠겁니다.",
    "물론 그만큼 당신의 달걀농장도 빠르게 성장하실수 있을꺼에요",
    "아래 버튼들을 통해 저희 서비스를 받아보실수 있으니 언제든 찾아주세요",
    "그럼 달걀농장을 성장시켜서 저의 주머니.. 아니아니 새로운 닭을 만나보세요",
};

// The closing gift.
inline constexpr const char* kTutorialGiftText = "꼬꼬회사에서 선물이 도착했습니다.";
inline constexpr int kTutorialGiftTimes = 5;

}  // namespace ui
