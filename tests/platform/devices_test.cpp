// The emulated devices as the program sees them: the mouse driver through its
// register blocks, the keyboard buffer, the speaker queue on the virtual
// clock, the clock and the random sequence.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace brax {
namespace {

using DevicesTest = testing::MachineTest;

// The rows of the table are one running sequence on the same driver, not separate cases: each
// expected counter builds on the row before it, so reordering or inserting a row changes all that
// follow. The pointer is visible only while the counter stands at 0.
TEST_F(DevicesTest, HideAndShowNestThroughTheVisibilityCounter) {
  mouseReset();
  mouseShow();
  ASSERT_TRUE(pc().mouse.pointerShown());
  struct Call { void (*call)(); bool shownAfter; int counterAfter; };
  const Call calls[] = {
      {mouseHide, false, -1}, {mouseHide, false, -2},  // two hides
      {mouseShow, false, -1},                          // one show: still hidden
      {mouseShow, true, 0},                            // the second show makes it visible
      {mouseShow, true, 0},                            // a third show never raises it above 0
      {mouseHide, false, -1},                          // so a single hide hides it again
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    calls[i].call();
    EXPECT_EQ(pc().mouse.pointerShown(), calls[i].shownAfter) << "after call " << i;
    EXPECT_EQ(pc().mouse.visibility(), calls[i].counterAfter) << "after call " << i;
  }
  // Two more hides take the counter from -1 down to -3, so the -1 read after the reset can't be a
  // leftover of the table.
  mouseHide();
  mouseHide();
  mouseReset();
  EXPECT_EQ(pc().mouse.visibility(), -1) << "a reset sets the counter to -1 whatever it was";
}

TEST_F(DevicesTest, ResetReportsPresenceInAx) {
  mouseReset();
  EXPECT_EQ(mouseOut().ax, 0xFFFF);
  EXPECT_EQ(pc().mouseIn.ax, 0) << "the function number goes into AX of mouseIn";
}

TEST_F(DevicesTest, LimitsHoldThePointerAndResetFreesIt) {
  mouseReset();
  mouseLimitX(111, 328);
  mouseLimitY(239, 320);
  // Both limit calls fill the same register block, so only the later one can be read here:
  // function 8 sets the vertical range, with the lower bound in CX and the upper in DX.
  EXPECT_EQ(pc().mouseIn.ax, 8);
  EXPECT_EQ(pc().mouseIn.cx, 239);
  EXPECT_EQ(pc().mouseIn.dx, 320);
  struct Move { int x, y, readX, readY; };
  // Both bounds belong to the allowed range: (111, 320) is kept as it is, while (110, 321), one
  // step past each, reads back as (111, 320).
  const Move moves[] = {
      {0, 0, 111, 239}, {639, 349, 328, 320}, {200, 300, 200, 300}, {111, 320, 111, 320}, {110, 321, 111, 320},
  };
  for (const Move& m : moves) {
    pc().mouse.moved(m.x, m.y);
    mouseRead();
    EXPECT_EQ(mouseOut().cx, m.readX) << "moved to " << m.x << ", " << m.y;
    EXPECT_EQ(mouseOut().dx, m.readY) << "moved to " << m.x << ", " << m.y;
  }
  mouseReset();
  EXPECT_EQ(pc().mouse.limits(), MouseLimits{});
  pc().mouse.moved(0, 0);
  mouseRead();
  EXPECT_EQ(mouseOut().cx, 0);
  EXPECT_EQ(mouseOut().dx, 0);
}

// Nothing moves or reads the mouse after the limits are set, so the limit calls themselves must
// pull the pointer in: x from 600 down to 200, y from 10 up to 50.
TEST_F(DevicesTest, LimitsThatShrinkMoveThePointerInside) {
  mouseReset();
  pc().mouse.moved(600, 10);
  mouseLimitX(100, 200);
  mouseLimitY(50, 60);
  EXPECT_EQ(pc().mouse.x(), 200);
  EXPECT_EQ(pc().mouse.y(), 50);
}

TEST_F(DevicesTest, WithoutADriverEveryCallLeavesTheRegistersAsPassed) {
  pc().mouse.setPresent(false);
  // The limit call comes first because it puts values other than zero into the registers, so the
  // comparison is not merely one of two blank blocks.
  mouseLimitX(5, 10);
  EXPECT_EQ(mouseOut(), pc().mouseIn);
  mouseReset();
  EXPECT_EQ(mouseOut(), pc().mouseIn);
  EXPECT_NE(mouseOut().ax, 0xFFFF) << "no driver: the reset reports absence";
  pc().mouse.pressed(kLeftButton);
  mouseRead();
  EXPECT_EQ(mouseOut(), pc().mouseIn);
  EXPECT_EQ(isButtonDown(mouseOut().bx, 0), 0) << "no driver: no button is ever down";
  mouseShow();
  EXPECT_FALSE(pc().mouse.pointerShown());
}

// The second argument is a bit number, not a mask, and true is -1 rather than 1. State 0x101 with
// bit 0 gives -1 since its lowest bit is set; 0x100 gives 0, as the high byte does not count.
TEST_F(DevicesTest, IsButtonDownGivesTheGamesTruthValues) {
  struct Case { int state, bit; std::int16_t result; };
  const Case cases[] = {
      {1, 0, -1}, {3, 0, -1}, {2, 0, 0}, {0, 0, 0},  // the left button as every caller tests it
      {2, 1, -1}, {0x101, 0, -1}, {0x100, 0, 0},     // other bits and a BX with its high byte set
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isButtonDown(c.state, c.bit), c.result) << "state " << c.state << ", bit " << c.bit;
  }
}

// A release that arrives before any read must not wipe out the press, or a program that only polls
// would miss fast clicks. The read that reports the press also uses it up; after that the button's
// real state counts.
TEST_F(DevicesTest, AQuickClickBetweenTwoReadsIsLatchedOnce) {
  mouseReset();
  pc().mouse.pressed(kLeftButton);
  pc().mouse.released(kLeftButton);
  mouseRead();
  EXPECT_EQ(isButtonDown(mouseOut().bx, 0), -1) << "the click is reported although the button is up again";
  mouseRead();
  EXPECT_EQ(mouseOut().bx, 0) << "and only once";
  pc().mouse.pressed(kRightButton);
  mouseRead();
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kRightButton) << "a held button reads as down on every read";
}

TEST_F(DevicesTest, AClickOverDuringAPauseOrToneWaitIsSeenOnceAtTheNextRead) {
  mouseReset();
  host.onTime = [](double) {};
  // A click over before a pause ends, as on the title between colour cycles.
  pc().mouse.pressed(kLeftButton);
  pc().mouse.released(kLeftButton);
  // These 150 passes last two refreshes, about 33 ms, in which the program reads nothing, so the
  // press has to outlive the time that goes by and not just the gap between two calls.
  pause(150);
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kLeftButton) << "the click is still down at the first read after the pause";
  mouseRead();
  EXPECT_EQ(mouseOut().bx, 0) << "and let go right after it";

  playTone(1000, 1.0);
  pc().mouse.pressed(kLeftButton);
  pc().mouse.released(kLeftButton);
  playTone(1000, 1.0);  // waits for the first tone
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kLeftButton) << "a click during a tone wait too";
  mouseRead();
  EXPECT_EQ(mouseOut().bx, 0);

  pc().mouse.pressed(kLeftButton);
  pause(150);
  // The first of these reads uses up the press, which is why the release further down shows at the
  // very next read instead of being held back for one more.
  mouseRead();
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kLeftButton) << "a button still held reads as down on every read";
  pc().mouse.released(kLeftButton);
  mouseRead();
  EXPECT_EQ(mouseOut().bx, 0) << "a press already seen is let go at once";
}

TEST_F(DevicesTest, ClicksBeforeAReadAreOnePressAndATapIsAPress) {
  mouseReset();
  // Two clicks before a read are one press, never two.
  for (int i = 0; i < 2; ++i) {
    pc().mouse.pressed(kLeftButton);
    pc().mouse.released(kLeftButton);
  }
  // An unread press is a state, not a count: the second click finds it already set, and one read
  // clears it.
  EXPECT_TRUE(pc().mouse.pressUnread());
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kLeftButton);
  EXPECT_FALSE(pc().mouse.pressUnread());
  mouseRead();
  EXPECT_EQ(mouseOut().bx, 0);

  // A press again after its release, before the read: down until its own release.
  pc().mouse.pressed(kRightButton);
  pc().mouse.released(kRightButton);
  pc().mouse.pressed(kRightButton);
  // Two reads are needed: if the release between the two presses were still waiting to be applied,
  // the first read would report the button and the second would wrongly let it go.
  mouseRead();
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kRightButton);
  pc().mouse.released(kRightButton);

  // A tap from a touch screen is delivered as a press, by the same rule.
  pc().deliver(InputEdge::touch(kLeftButton));
  pc().deliver(InputEdge::release(kLeftButton));
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kLeftButton);
  mouseRead();
  EXPECT_EQ(mouseOut().bx, 0);

  // A reset forgets a click over before it, not a button still held.
  pc().mouse.pressed(kLeftButton);
  pc().mouse.released(kLeftButton);
  pc().mouse.pressed(kRightButton);
  // At this point the left click is over but unread and the right button is held. Comparing BX
  // with the right button alone afterwards shows that the left bit is gone and the held one has
  // stayed.
  mouseReset();
  mouseRead();
  EXPECT_EQ(mouseOut().bx, kRightButton);
}

TEST_F(DevicesTest, WaitForButtonReleaseReadsUntilTheLeftButtonIsUp) {
  mouseReset();
  pc().mouse.pressed(kLeftButton);
  int polls = 0;
  // The hook stands in for the user: it lets go of the button from inside the wait, which would
  // otherwise never end. Exactly five polls means that the loop stops at the first read that finds
  // the button up.
  host.onPoll = [&](Pc& machine) {
    if (++polls == 5) machine.mouse.released(kLeftButton);
  };
  waitForButtonRelease();
  EXPECT_EQ(polls, 5);
  EXPECT_EQ(isButtonDown(mouseOut().bx, 0), 0);
}

TEST_F(DevicesTest, ReadKeyGivesNothingOneCharacterOrZeroAndAScanCode) {
  EXPECT_EQ(readKey(), "");
  pc().keyboard.push("r");
  pc().keyboard.push("\r");
  pc().keyboard.push(extendedKey(scan::kUp));
  pc().keyboard.push(extendedKey(scan::kF12));
  EXPECT_EQ(readKey(), "r");
  EXPECT_EQ(readKey(), "\r");
  const std::string up = readKey();
  // An assertion that ends the test, because the lines below index the second character.
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(static_cast<unsigned char>(up[1]), 0x48);
  // The cast matters here: 0x86 lies above 127, so where char is signed it would compare as -122.
  EXPECT_EQ(static_cast<unsigned char>(readKey()[1]), 0x86);
  EXPECT_EQ(readKey(), "") << "oldest first, each key once";
}

TEST_F(DevicesTest, TheKeyboardBufferHoldsFifteenKeys) {
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc().keyboard.push(std::string(1, static_cast<char>('a' + i))));
  EXPECT_FALSE(pc().keyboard.push("z")) << "the sixteenth key is dropped";
  EXPECT_FALSE(pc().keyboard.push("")) << "an empty key is not a key";
  EXPECT_EQ(pc().keyboard.size(), 15u);
  // Reading back exactly 'a' to 'o' shows that the refused pushes neither replaced a stored key
  // nor took a place.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(readKey(), std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(readKey(), "");
}

// A call starts its tone and returns, and waits only if an earlier tone still sounds. The first
// returns at 0 and the tenth after nine tone lengths, while its own tone runs on to the end of the
// tenth.
TEST_F(DevicesTest, TenShortTonesReturnWhileTheLastStillSounds) {
  const double toneMs = 0.1 * kTickMs;
  for (int i = 0; i < 10; ++i) playTone(1000, 0.1);
  EXPECT_NEAR(host.nowMs(), 9 * toneMs, 1e-9) << "each call waits for the tone before it only";
  ASSERT_EQ(host.tones().size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(host.tones()[i].startMs, static_cast<double>(i) * toneMs, 1e-9) << "tone " << i;
    EXPECT_EQ(host.tones()[i].frequency, 1000);
  }
  EXPECT_NEAR(pc().toneEndMs, 10 * toneMs, 1e-9);
}

// Tones are laid end to end with no gap: the last of 401 starts after 400 * 0.1 = 40.0 ticks and
// ends at 40.1. The tolerance takes up the rounding of 401 additions.
TEST_F(DevicesTest, FourHundredAndOneTonesEndAtFortyPointOneTicks) {
  for (int i = 0; i < 401; ++i) playTone(2000, 0.1);
  EXPECT_NEAR(pc().toneEndMs / kTickMs, 40.1, 1e-9);
  EXPECT_NEAR(host.tones().back().startMs / kTickMs, 40.0, 1e-9);
}

TEST_F(DevicesTest, AToneAfterSilenceStartsAtOnce) {
  playTone(440, 1.0);
  pause(30000);  // 1.8 s: the tone is long over
  const double now = host.nowMs();
  playTone(880, 1.0);
  EXPECT_EQ(host.nowMs(), now) << "no wait when nothing sounds";
  EXPECT_EQ(host.tones().back().startMs, now);
}

TEST_F(DevicesTest, TheToneHistoryIsBoundedButEveryToneIsCounted) {
  const std::size_t count = VirtualHost::kToneHistory + 10;
  // The host is called directly, so no tone waits for another. The frequency carries the index:
  // with ten tones too many, indexes 0 to 9 drop out and the oldest left is 100 + 10 = 110.
  for (std::size_t i = 0; i < count; ++i) host.startTone(static_cast<int>(100 + i), static_cast<double>(i), 1.0);
  EXPECT_EQ(host.tones().size(), VirtualHost::kToneHistory);
  EXPECT_EQ(host.tonesPlayed(), count);
  EXPECT_EQ(host.tones().front().frequency, 110) << "the oldest are dropped";
}

TEST_F(DevicesTest, TheVirtualClockMovesOnlyInPollsPausesAndToneWaits) {
  EXPECT_EQ(host.nowMs(), 0);
  readKey();
  mouseRead();
  EXPECT_EQ(host.nowMs(), 2.0) << "1 ms per input poll";
  pause(1000);
  EXPECT_NEAR(host.nowMs(), 2.0 + 1000 * kPausePassMs, 1e-9);
  pause(0);
  pause(-5);
  EXPECT_NEAR(host.nowMs(), 2.0 + 1000 * kPausePassMs, 1e-9) << "an empty pause takes no time";
  // The time of day is derived from the virtual clock, not from the real one, so it advances by
  // exactly what the polls and pauses added.
  EXPECT_DOUBLE_EQ(clockSeconds(), VirtualHost::kStartTimeOfDay + host.nowMs() / 1000.0);
}

// A pause of few passes still lasts two 60 Hz refreshes, so that what was
// drawn before it is shown; from 556 passes on the pass time rules.
TEST_F(DevicesTest, APauseLastsItsPassesButNeverLessThanTwoRefreshes) {
  struct PauseCase { int passes; double ms; };
  // Two refreshes are 2000 / 60 = 33.33 ms. At 0.06 ms a pass, 555 passes come to 33.30 ms and are
  // raised to that minimum, while 556 come to 33.36 ms and stand as they are. Zero or fewer passes
  // skip the minimum as well.
  constexpr PauseCase cases[] = {
      {-5, 0}, {0, 0}, {1, 2000.0 / 60}, {150, 2000.0 / 60}, {555, 2000.0 / 60},
      {556, 556 * 0.06}, {1000, 60}, {30000, 1800},
  };
  for (const PauseCase& c : cases) {
    const double before = host.nowMs();
    pause(c.passes);
    EXPECT_NEAR(host.nowMs() - before, c.ms, 1e-9) << c.passes << " passes";
  }
}

TEST_F(DevicesTest, RandomUnitStaysInsideTheUnitInterval) {
  seedRandom(12345.67);
  for (int i = 0; i < 100000; ++i) {
    const double u = randomUnit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    // The product stays below 5.4, so its floor is at most 5 and the face at most 6. A 6 needs a
    // unit of at least 5 / 5.4, about 0.926, which makes it rarer than the other faces.
    const int face = 1 + static_cast<int>(std::floor(u * 5.4));
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
  }
}

TEST_F(DevicesTest, QueuedRandomValuesComeFirstAndAreHeldInsideTheInterval) {
  seedRandom(1.0);
  // A second source with the same seed tells which number the generator would give first, without
  // drawing from the machine's own.
  RandomSource reference;
  reference.seed(1.0);
  const double first = reference.next();
  struct Queued { double given, returned; };
  // The hexadecimal constant is the largest double below 1, so a queued 1.0 still falls inside [0,
  // 1). NaN, which no comparison would catch as too small or too large, becomes 0.
  const Queued queued[] = {{0.25, 0.25}, {0.0, 0.0}, {1.0, 0x1.fffffffffffffp-1}, {-0.5, 0.0}, {NAN, 0.0}};
  for (const Queued& q : queued) pc().random.enqueue(q.given);
  for (const Queued& q : queued) EXPECT_EQ(randomUnit(), q.returned) << "queued " << q.given;
  EXPECT_EQ(randomUnit(), first) << "then the generator goes on where it was";
}

TEST_F(DevicesTest, AFixedSeedOverridesEverySeedFromTheClock) {
  RandomSource a, b;
  a.fixSeed(42);
  b.fixSeed(42);
  // The seeds come after fixSeed and differ widely, so equal sequences can only mean that both
  // were ignored.
  a.seed(1.0);
  b.seed(99999.0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next(), b.next());
  RandomSource c;
  c.seed(1.0);
  RandomSource d;
  d.seed(2.0);
  EXPECT_NE(c.next(), d.next()) << "without a fixed seed, different seeds give different sequences";
}

// A supplier stands between the queue and the generator: asked for every
// number the queue does not hold, its values held inside [0, 1) as queued
// ones are, every draw counted; taken off, the generator goes on where it was.
TEST_F(DevicesTest, ASupplierIsAskedWhenTheQueueIsEmptyAndTheGeneratorComesBackAfterIt) {
  struct Supplier : RandomSupplier {
    std::vector<double> values{0.5, 1.5, -1.0};
    std::size_t asked = 0;
    // The counter serves as index and as record of the calls: it wraps round the three values but
    // keeps counting, so the test can tell whether the supplier was asked at all.
    double nextUnit() override { return values[asked++ % values.size()]; }
  } supplier;
  seedRandom(3.0);
  RandomSource reference;
  reference.seed(3.0);
  const std::uint64_t drawsBefore = pc().random.draws();
  pc().random.supplyFrom(&supplier);
  pc().random.enqueue(0.125);
  EXPECT_EQ(randomUnit(), 0.125) << "the queue first";
  EXPECT_EQ(supplier.asked, 0u);
  EXPECT_EQ(randomUnit(), 0.5);
  EXPECT_EQ(randomUnit(), 0x1.fffffffffffffp-1) << "held below 1";
  EXPECT_EQ(randomUnit(), 0.0) << "held at 0 or above";
  EXPECT_EQ(supplier.asked, 3u);
  // One number from the queue and three from the supplier: a draw counts wherever its value comes
  // from.
  EXPECT_EQ(pc().random.draws() - drawsBefore, 4u);
  // The supplier is a local of this test and was handed over by address, so it has to be taken off
  // before it goes out of scope.
  pc().random.supplyFrom(nullptr);
  EXPECT_EQ(randomUnit(), reference.next()) << "the generator was not moved by the supplied draws";
  EXPECT_EQ(supplier.asked, 3u);
}

// The gate set now can be read back, so that a new gate can wrap it.
TEST_F(DevicesTest, TheInputGateCanBeReadBackAndWrapped) {
  EXPECT_FALSE(pc().inputGate()) << "no gate by default";
  // A gate returns true to let an input through; this one refuses keys and passes everything else.
  pc().setInputGate([](const InputEdge& edge) { return edge.kind != InputEdge::Kind::key; });
  Pc::InputGate previous = pc().inputGate();
  ASSERT_TRUE(previous);
  int keysSeen = 0;
  // The wrapper keeps its own copy of the old gate, since setting the new one replaces it, but
  // refers to the local counter. It must therefore not stay installed beyond this test.
  pc().setInputGate([previous, &keysSeen](const InputEdge& edge) {
    keysSeen += edge.kind == InputEdge::Kind::key ? 1 : 0;
    return previous(edge);
  });
  // The key is counted by the wrapper and then refused by the gate inside it, while the move
  // passes both and reaches the mouse.
  pc().deliver(InputEdge::keyPress("a"));
  pc().deliver(InputEdge::moveTo(10, 20));
  EXPECT_EQ(keysSeen, 1);
  EXPECT_TRUE(pc().keyboard.empty()) << "the wrapped gate still refuses keys";
  EXPECT_EQ(pc().mouse.x(), 10);
  pc().setInputGate(previous);
  pc().setInputGate({});
}

}  // namespace
}  // namespace brax
