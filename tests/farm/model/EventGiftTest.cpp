// The event menu's one-time gem gifts in the model.
#include "ModelFixture.h"

namespace farmtest {
namespace {

// The event menu's gifts: each once per save, the cross-promotions only with a network; a wipe
// offers them again.
TEST_F(FarmModelTest, EventGiftsAreTakenOncePerSave) {
    using farm::EventGift;
    EXPECT_TRUE(saves().hasFile("EventTag")) << "the first load makes the event file";
    ASSERT_TRUE(m().takeEventGift(EventGift::StartGift, false).ok());
    EXPECT_EQ(m().gems(), 500);
    EXPECT_TRUE(saves().getBool("EventTag", "StartGift_Tag", false));
    expectRefused(Refusal::NotReady, [&] { return m().takeEventGift(EventGift::StartGift, true); });
    EXPECT_EQ(m().gems(), 500);

    expectRefused(Refusal::NoNetwork,
                  [&] { return m().takeEventGift(EventGift::QuillonDL, false); });
    EXPECT_FALSE(m().eventTaken(EventGift::QuillonDL));
    ASSERT_TRUE(m().takeEventGift(EventGift::QuillonDL, true).ok());
    ASSERT_TRUE(m().takeEventGift(EventGift::NewYear2020, false).ok());
    EXPECT_EQ(m().gems(), 500 + 1000 + 2020);

    open();
    EXPECT_TRUE(m().eventTaken(EventGift::QuillonDL));
    EXPECT_FALSE(m().eventTaken(EventGift::FerrowDL));
    ASSERT_TRUE(m().wipeSaves());
    open();
    for (EventGift g :
         {EventGift::QuillonDL, EventGift::FerrowDL, EventGift::StartGift, EventGift::NewYear2020})
        EXPECT_FALSE(m().eventTaken(g));
}

}  // namespace
}  // namespace farmtest
