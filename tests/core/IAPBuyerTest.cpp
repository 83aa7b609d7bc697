// The purchase box over the real store and a scripted purchase service, stepped frame by frame: what its
// line shows while it starts the service and waits for the answer, and how each answer ends it.
#include "platform/premium/PremiumText.h"
#include "tests/core/PremiumFixture.h"

#include <string>
#include <vector>

namespace {

constexpr int kPack500 = 1; // the 500 pack's slot in category 0

class IAPBuyerTest : public PremiumFixture {
protected:
    // Opens the diamond packs and presses the 500 pack.
    VelkPremium& PressPack(int slot = kPack500) {
        VelkPremium& store = OpenReadyStore();
        OpenCategory(store, 0);
        store.SlotPressed(slot);
        return store;
    }
    // The box's line right after the press, then every change of it, frame by frame for `seconds`.
    std::vector<std::string> Lines(VelkPremium& store, float seconds) {
        // Seeded before any frame runs, so the line set by the press itself is kept even if the
        // first frame replaces it. Later texts are compared with the last entry only, so a line
        // that came back after another would be listed again.
        std::vector<std::string> seen{BoxText(store)};
        for (int frame = 0; frame < Frames(seconds); ++frame) {
            RunFrames(1);
            if (BoxText(store) != seen.back()) {
                seen.push_back(BoxText(store));
            }
        }
        return seen;
    }
    // Both ends are included: Counted(73, 1, 19) gives nineteen lines, and a `from` above `to`
    // gives none.
    static std::vector<std::string> Counted(int line, int from, int to) {
        std::vector<std::string> lines;
        for (int n = from; n <= to; ++n) {
            lines.push_back(PremiumText::Line(line, n));
        }
        return lines;
    }
    static std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }
    static std::string L(int line) { return PremiumText::Line(line); }
};

TEST_F(IAPBuyerTest, AReadyServiceGetsTheRequestOnTheBoxsNextFrame) {
    StartService();
    service().ScriptPurchases({PurchaseAnswer::Hang()});
    VelkPremium& store = PressPack();
    EXPECT_TRUE(Shown(store.iapBuyer));
    EXPECT_EQ(BoxText(store), L(71));
    RunFrames(1);
    EXPECT_EQ(BoxText(store), L(76));
    EXPECT_EQ(service().PurchaseRequests(), std::vector<std::string>{"500diamonds"});
    EXPECT_FALSE(Shown(Buyer(store).IAPDismissButton)) << "no dismiss while it waits";
}

TEST_F(IAPBuyerTest, TheServiceIsAskedAtWholeSecondsOnly) {
    // StartService is not called here, so the press is what starts the service, and the single
    // start counted below is the box's own.
    service().ScriptStarts({StartAnswer::Ready(0.2f)});
    service().ScriptPurchases({PurchaseAnswer::Hang()});
    VelkPremium& store = PressPack();
    EXPECT_EQ(BoxText(store), L(72));
    EXPECT_EQ(service().StartCount(), 1);
    RunSeconds(0.9f);
    EXPECT_TRUE(PremiumManager::IsInitialized());
    EXPECT_EQ(BoxText(store), L(72)) << "ready at 0.2 s, not noticed before the first second";
    int frames = 0;
    // The cap of 30 ends the loop if the box never notices the service; the check for 7 frames
    // then fails instead of the test hanging.
    while (BoxText(store) == L(72) && frames < 30) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_LE(frames, 7) << "noticed at the first whole second";
    EXPECT_EQ(BoxText(store), L(74));
    RunFrames(1);
    EXPECT_EQ(BoxText(store), L(76));
}

TEST_F(IAPBuyerTest, CountsRunOneByOneUntilTheLimitsReplaceThem) {
    struct Case {
        const char* name;
        StartAnswer start;
        PurchaseAnswer purchase;
        // Two seconds longer than the limit under test, so a line appearing after the limit's own
        // would show up as an extra entry.
        float seconds;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"service never ready", StartAnswer::Hang(), PurchaseAnswer::Succeed(), 22,
         Join({{L(72)}, Counted(73, 1, 19), {L(75)}})},
        {"no answer", StartAnswer::Ready(), PurchaseAnswer::Hang(), 32,
         Join({{L(71), L(76)}, Counted(77, 1, 29), {L(78)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallScriptedService();
        service().ScriptStarts({c.start});
        service().ScriptPurchases({c.purchase});
        if (c.start.outcome != StartAnswer::Outcome::Hang) {
            StartService();
        }
        VelkPremium& store = PressPack();
        EXPECT_EQ(Lines(store, c.seconds), c.lines);
        EXPECT_TRUE(Shown(Buyer(store).IAPDismissButton));
        Buyer(store).IAPDismissButtonPressed();
        EXPECT_FALSE(Shown(store.iapBuyer));
        engine::GameObject::Destroy(&store.gameObject());
        RunFrames(1);
    }
}

TEST_F(IAPBuyerTest, ASuccessAfterTheTimeOutStillCompletesThePurchase) {
    StartService();
    service().ScriptPurchases({PurchaseAnswer::Succeed(31.5f)});
    const int before = save().GetDiamonds();
    VelkPremium& store = PressPack();
    RunSeconds(31);
    EXPECT_EQ(BoxText(store), L(78));
    RunSeconds(1);
    EXPECT_EQ(save().GetDiamonds(), before + 500);
    EXPECT_FALSE(Shown(store.iapBuyer));
    // The text is still readable on the hidden box, which shows that it took the success path and
    // was not merely closed.
    EXPECT_EQ(BoxText(store), L(80));
    EXPECT_TRUE(Shown(store.completeScreen));
    EXPECT_TRUE(SoundPlayed("Buy"));
}

TEST_F(IAPBuyerTest, FailuresShowTheReasonAndCreditNothing) {
    struct Case {
        const char* name;
        PurchaseAnswer answer;
        std::string reason;
        bool stillUnfinished;
        // Finished with the service: a transaction the stored game holds already is.
        std::vector<std::string> confirmed;
    };
    const Case cases[] = {
        {"cancelled",
         PurchaseAnswer::Fail(engine::PurchaseFailureReason::UserCancelled, 0.5f),
         "UserCancelled",
         false,
         {}},
        {"unknown product delivered", PurchaseAnswer::Deliver("999diamonds", 0.5f), "UnknownProduct", true, {}},
        // A transaction the playthrough holds already adds nothing, so the box must not call it complete.
        {"transaction credited before",
         PurchaseAnswer::Succeed(0.5f, "t-held"),
         "DuplicateTransaction",
         false,
         {"t-held"}},
    };
    // Set once ahead of the loop, as only the last case delivers this id. There the service
    // reports a success, yet the balance must stay as it was.
    save().creditedPurchases.push_back("t-held");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallScriptedService();
        StartService();
        service().ScriptPurchases({c.answer});
        const int before = save().GetDiamonds();
        VelkPremium& store = PressPack();
        // Every scripted answer arrives at half a second, so one second is enough to see it.
        RunSeconds(1);
        EXPECT_EQ(BoxText(store), L(79) + c.reason);
        EXPECT_TRUE(Shown(Buyer(store).IAPDismissButton));
        EXPECT_TRUE(Shown(store.iapBuyer));
        EXPECT_FALSE(Shown(store.completeScreen));
        EXPECT_EQ(save().GetDiamonds(), before);
        // A delivery of an unknown product stays unfinished with the service and is not confirmed,
        // whereas the transaction already held is confirmed and leaves nothing open.
        EXPECT_EQ(service().Unfinished().size(), c.stillUnfinished ? 1u : 0u);
        EXPECT_EQ(service().Confirmed(), c.confirmed);
        RunSeconds(31);
        EXPECT_EQ(BoxText(store), L(79) + c.reason) << "the ended box counts no more";
        engine::GameObject::Destroy(&store.gameObject());
        RunFrames(1);
    }
}

TEST_F(IAPBuyerTest, ALateAnswerForAnEarlierPackIsCreditedButLeavesTheBoxAlone) {
    StartService();
    service().ScriptPurchases({PurchaseAnswer::Hang()});
    VelkPremium& store = PressPack(kPack500);
    RunFrames(2);
    const int before = save().GetDiamonds();
    // The delivery takes effect at once, with no frame run in between. Its product is not the one
    // the box waits for, so the diamonds are added while the box stays registered as the buyer.
    service().Deliver({"80diamonds", "late-1"});
    EXPECT_EQ(save().GetDiamonds(), before + 80);
    EXPECT_EQ(BoxText(store), L(76));
    EXPECT_EQ(PremiumManager::buyerInstance.get(), &Buyer(store));
    // This product matches the pressed pack, so the same kind of delivery now ends the box and
    // clears its registration.
    service().Deliver({"500diamonds", "late-2"});
    EXPECT_EQ(BoxText(store), L(80));
    EXPECT_FALSE(PremiumManager::buyerInstance);
}

} // namespace
