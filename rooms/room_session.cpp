#include "rooms/room_session.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "app/screen_view/screen_view.h"
#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/script_language/script_writer.h"
#include "rooms/dice_rounds.h"
#include "rooms/fingerprint_book.h"
#include "rooms/log_chunks.h"
#include "rooms/room_arrivals.h"
#include "rooms/room_authority.h"
#include "rooms/room_codes.h"
#include "rooms/room_message.h"
#include "rooms/sender_book.h"

namespace brax {

namespace {
/// Machines compare fingerprints at every poll divisible by this.
constexpr std::uint64_t kCheckEveryPolls = 256;
/// A follower this many polls behind what the log covers is catching up too:
/// a host that polls slower than the opener's would otherwise fall behind
/// for good (about a second of an idle window's polls).
constexpr std::uint64_t kBehindPolls = 60;
/// A sleeping host wakes this soon to pump the network.
constexpr double kWakeEveryMs = 20;
/// The status line is made again at most this often.
constexpr double kStatusEveryMs = 250;
/// The most edges the opener gives at one poll (a burst of typing is a few).
constexpr std::size_t kEdgesPerPoll = 64;
}  // namespace

class RoomSession::Impl {
 public:
  Impl(Pc& machine, RoomLink& link, RoomRole role, Hooks hooks, RoomTiming timing)
      : machine_(machine), link_(link), role_(std::move(role)), hooks_(std::move(hooks)), timing_(timing),
        ledger_(role_.code), session_(newSessionId()) {
    if (role_.opener) {
      authority_.setOpener(role_.machineId);
      authority_.setPlayers(role_.players);
      for (int seat : role_.seats) authority_.setOwner(seat, role_.machineId);
      const DiceMembershipChange first{role_.machineId, 1, false,
                                       commitmentTo(role_.code, role_.machineId, firstSecret(role_.diceKey, session_)),
                                       session_};
      ledger_.apply(first);
      batchChanges_.push_back(first);
      welcomed_ = true;
      anyFinal_ = false;
    }
    names_[role_.machineId] = role_.name;
  }

  // ---- the gate ----

  bool admits(const InputEdge& edge) {
    if (delivering_) return true;
    if (previousGate_ && !previousGate_(edge)) return false;
    if (stopped_) return false;
    if (role_.opener) {
      queue_.push_back({role_.machineId, edge});
    } else if (welcomed_ && !catchingUp() && authority_.mayAct(role_.machineId, edge, viewNow())) {
      // (While it replays the log to the present, its screen is not the room's now: nothing to ask.)
      asks_.push_back(edge);
      if (isQuitAt(edge, viewNow())) quitAsked_ = true;
    }
    return false;  // given later, at its poll in the log
  }

  // ---- polls ----

  void afterPoll(double nowMs) {
    const std::uint64_t poll = machine_.polls();
    viewRead_ = false;
    pump(nowMs);
    if (role_.opener) {
      deliverQueued(poll);
      finalPoll_ = poll;
      anyFinal_ = true;
    } else {
      holdUntilLogged(poll);
      deliverLogged(poll);
    }
    if (poll % kCheckEveryPolls == 0 && poll > 0) publishCheck(poll);
    pump(machine_.host().nowMs());
    machine_.host().expectInputAt(machine_.host().nowMs() + kWakeEveryMs);
    viewRead_ = false;  // the host's edges before the next poll are judged by the screen then
  }

  double nextUnit() {
    const std::uint64_t poll = machine_.polls();
    if (round_ == 0 || poll != roundPoll_) {
      ++round_;
      roundPoll_ = poll;
      drawInRound_ = 0;
      revealSent_ = false;
      roundAskedMs_ = machine_.host().nowMs();
      draws_.push_back({round_, poll, {}});
      if (role_.opener) publishBatch();  // the others must reach this poll to throw too
    }
    if (ledger_.finished(round_) == nullptr) waitForRound();
    const std::optional<Digest> value = ledger_.valueOf(round_);
    const double unit = value ? roundDraw(*value, drawInRound_++) : 0.0;
    draws_.back().values.push_back(unit);
    return unit;
  }

  void pump(double nowMs) {
    if (link_.takeConnected()) {
      if (!firstConnect_) {
        session_ = newSessionId();
        counter_ = 0;
      }
      firstConnect_ = false;
      sendHello(nowMs);
    }
    for (const RoomMessage& message : link_.take()) handle(message);
    if (!role_.opener && !welcomed_ && link_.connected() && nowMs - helloAtMs_ >= timing_.helloAgainMs) {
      sendHello(nowMs);
    }
    if (!role_.opener && welcomed_ && !asks_.empty()) sendAsks();
    if (role_.opener && (!batchEdges_.empty() || !batchChanges_.empty() || !batchRounds_.empty() ||
                         nowMs - lastBatchMs_ >= timing_.logEveryMs)) {
      publishBatch();
      lastBatchMs_ = nowMs;
    }
    updateStatus(nowMs);
  }

  // ---- reading back ----

  std::string gameScript() const {
    std::string text = "# brax room " + groupedRoomCode(role_.code) +
                       ": the game as this machine ran it, every input and every throw's dice at its poll\n";
    std::size_t edge = 0, round = 0, check = 0;
    const std::size_t edges = role_.opener ? log_.size() : nextEdge_;
    for (;;) {
      const std::uint64_t never = UINT64_MAX;
      const std::uint64_t edgePoll = edge < edges ? log_[edge].poll : never;
      const std::uint64_t roundPoll = round < draws_.size() ? draws_[round].poll : never;
      const std::uint64_t checkPoll = check < checkLines_.size() ? checkLines_[check].first : never;
      const std::uint64_t next = std::min({edgePoll, roundPoll, checkPoll});
      if (next == never) break;
      if (edgePoll == next) {
        // With the program time it was given at, so that the script's reader lets a long game's polls be reached.
        text += inputLine(log_[edge].poll, false, static_cast<long long>(givenAtMs_[edge]), log_[edge].edge);
        ++edge;
      } else if (checkPoll == next) {
        text += checkLine(checkLines_[check].first, checkLines_[check].second);
        ++check;
      } else {
        if (!draws_[round].values.empty()) text += randomLine(draws_[round].poll, draws_[round].values);
        ++round;
      }
    }
    return text;
  }

  bool catchingUp() const {
    if (role_.opener || !welcomed_) return false;
    return machine_.polls() < catchUpPoll_ || (anyFinal_ && finalPoll_ > machine_.polls() + kBehindPolls);
  }
  bool stopped() const { return stopped_; }
  const std::string& status() const { return statusLine_; }
  const RoomDropCounts& dropped() const { return drops_; }

  void leave() {
    if (role_.opener && !stopped_) send(stopMessage("the opener closed the room"));
    DecodedMessage gone = fresh(RoomMessageType::gone);
    send(gone);
  }

  void install(RoomSession& session) {
    previousGate_ = machine_.inputGate();
    previousSupplier_ = machine_.random.supplier();
    machine_.setInputGate([this](const InputEdge& edge) { return admits(edge); });
    machine_.random.supplyFrom(&session);
    addPollWatcher(session);
  }

  void uninstall(RoomSession& session) {
    removePollWatcher(session);
    machine_.random.supplyFrom(previousSupplier_);
    machine_.setInputGate(previousGate_);
  }

 private:
  struct Queued {
    std::string machine;
    InputEdge edge;
  };
  struct RoundDraws {
    std::uint64_t round = 0;
    std::uint64_t poll = 0;
    std::vector<double> values;
  };

  const ScreenView& viewNow() {
    if (!viewRead_) {
      view_ = readScreenView(machine_.display);
      authority_.observe(view_);
      viewRead_ = true;
    }
    return view_;
  }

  static bool isQuitAt(const InputEdge& edge, const ScreenView& view) {
    return view.screen == Screen::board && edge.kind == InputEdge::Kind::key &&
           (edge.key == "Q" || edge.key == "q" || edge.key == "\x1b");
  }

  std::string nameOf(const std::string& machine) const {
    const auto found = names_.find(machine);
    if (found != names_.end() && !found->second.empty()) return found->second;
    return machine == authority_.opener() ? "the opener" : machine;
  }

  // ---- giving input ----

  void give(const InputEdge& edge) {
    delivering_ = true;
    machine_.deliver(edge);
    delivering_ = false;
  }

  /// The opener: the queued edges its screen lets their machines give now, into the log at this poll.
  void deliverQueued(std::uint64_t poll) {
    if (queue_.empty()) return;
    std::vector<Queued> queued;
    queued.swap(queue_);
    // At most kEdgesPerPoll a poll: a flood of asks waits for later polls, and a
    // batch stays well within what a message may hold.
    if (queued.size() > kEdgesPerPoll) {
      queue_.assign(queued.begin() + static_cast<std::ptrdiff_t>(kEdgesPerPoll), queued.end());
      queued.resize(kEdgesPerPoll);
    }
    const ScreenView& view = viewNow();
    for (Queued& q : queued) {
      if (!authority_.mayAct(q.machine, q.edge, view)) {
        if (q.machine != role_.machineId) ++drops_.notYours;
        continue;
      }
      // Moves in a row come to one: the pointer ends where the last puts it.
      if (q.edge.kind == InputEdge::Kind::move && !batchEdges_.empty() && batchEdges_.back().poll == poll &&
          batchEdges_.back().edge.kind == InputEdge::Kind::move && !log_.empty() &&
          log_.back().edge.kind == InputEdge::Kind::move && log_.back().poll == poll) {
        log_.back().edge = q.edge;
        batchEdges_.back().edge = q.edge;
        give(q.edge);
        continue;
      }
      authority_.given(q.machine, q.edge, view);
      give(q.edge);
      log_.push_back({poll, q.edge});
      givenAtMs_.push_back(machine_.host().nowMs());
      batchEdges_.push_back({poll, q.edge});
    }
  }

  /// A follower: waits at this poll until the opener's log covers it.
  void holdUntilLogged(std::uint64_t poll) {
    Host& host = machine_.host();
    while (!stopped_ && !(anyFinal_ && finalPoll_ >= poll)) {
      host.waitUntil(host.nowMs() + timing_.waitStepMs);
      pump(host.nowMs());
    }
    holdIfStopped();
  }

  void deliverLogged(std::uint64_t poll) {
    if (nextEdge_ < log_.size() && log_[nextEdge_].poll == poll) viewNow();  // the names typed so far
    while (nextEdge_ < log_.size() && log_[nextEdge_].poll <= poll) {
      if (log_[nextEdge_].poll < poll) {
        stopWith(stopLine("this machine went past poll " +
                 std::to_string(log_[nextEdge_].poll) + " of the log"));
        return;
      }
      // A Q the log gives after this machine asked one is its own: the QUIT dialog is then its to answer.
      const bool mine = quitAsked_ && isQuitAt(log_[nextEdge_].edge, viewNow());
      if (mine) quitAsked_ = false;
      authority_.given(mine ? role_.machineId : std::string("another"), log_[nextEdge_].edge, viewNow());
      give(log_[nextEdge_].edge);
      givenAtMs_.push_back(machine_.host().nowMs());
      ++nextEdge_;
    }
  }

  /// After the room is over the game does not go on: it waits here, the
  /// host kept alive, until the host ends the program.
  void holdIfStopped() {
    Host& host = machine_.host();
    while (stopped_) host.waitUntil(host.nowMs() + 50);
  }

  // ---- dice ----

  Digest mySecret(std::uint64_t round) const {
    const DiceMembershipChange* change = ledger_.changeInForce(role_.machineId, round);
    if (change != nullptr && !change->out && change->fromRound == round) {
      return firstSecret(role_.diceKey, change->helloSession);
    }
    return roundSecret(role_.diceKey, round);
  }

  void waitForRound() {
    Host& host = machine_.host();
    for (;;) {
      const bool member = ledger_.isMember(role_.machineId, round_);
      if (member && !revealSent_) {
        const Digest secret = mySecret(round_);
        const Digest next = commitmentTo(role_.code, role_.machineId, mySecret(round_ + 1));
        ledger_.offer(role_.machineId, round_, secret, next);
        DecodedMessage reveal = fresh(RoomMessageType::reveal);
        reveal.round = round_;
        reveal.secret = secret;
        reveal.commitment = next;
        revealSent_ = send(reveal);
      }
      const DiceLedger::Attempt attempt = ledger_.tryFinish(round_);
      drops_.badReveal += attempt.badReveals;
      if (attempt.finished) {
        if (role_.opener) batchRounds_.push_back(*ledger_.finished(round_));
        waitingFor_.clear();
        return;
      }
      waitingFor_ = attempt.missing;
      if (role_.opener && host.nowMs() - roundAskedMs_ >= timing_.revealTimeoutMs) dropSilentMembers(attempt.missing);
      pump(host.nowMs());
      holdIfStopped();
      if (ledger_.finished(round_) != nullptr) continue;
      host.waitUntil(host.nowMs() + timing_.waitStepMs);
    }
  }

  /// The opener: a machine that left the room throws no more dice from the
  /// first round it has not revealed, so that nobody waits out the reveal
  /// timeout for it. Everything it sent came before its leaving, on its one
  /// topic, so every machine holds the same parts of it as the opener.
  void leftTheDice(const std::string& machine) {
    if (!role_.opener || machine == role_.machineId) return;
    const DiceMembershipChange* latest = ledger_.latestChangeOf(machine);
    if (latest == nullptr || latest->out) return;
    std::uint64_t from = std::max<std::uint64_t>(round_, 1);
    if (round_ > 0 && (ledger_.finished(round_) != nullptr || ledger_.hasMatchingPart(machine, round_))) from = round_ + 1;
    // Not before the round it came in from (a join logged for a round still to come).
    const DiceMembershipChange out{machine, std::max(from, latest->fromRound), true, {}, ""};
    ledger_.apply(out);
    batchChanges_.push_back(out);
  }

  void dropSilentMembers(const std::vector<std::string>& missing) {
    for (const std::string& member : missing) {
      if (member == role_.machineId) continue;
      const DiceMembershipChange out{member, round_, true, {}, ""};
      ledger_.apply(out);
      batchChanges_.push_back(out);
    }
    publishBatch();
  }

  // ---- checks ----

  void publishCheck(std::uint64_t poll) {
    const std::uint32_t mine = machineCheck(machine_);
    checkLines_.emplace_back(poll, mine);
    DecodedMessage check = fresh(RoomMessageType::check);
    check.poll = poll;
    check.fingerprint = mine;
    send(check);
    if (const std::optional<std::string> other = fingerprints_.mine(poll, mine)) wentOtherWays(poll, *other);
  }

  void takeCheck(const std::string& sender, const DecodedMessage& m) {
    if (fingerprints_.theirs(sender, m.poll, m.fingerprint, machine_.polls())) wentOtherWays(m.poll, sender);
  }

  void wentOtherWays(std::uint64_t poll, const std::string& machine) {
    if (stopped_) return;
    const std::string why = "went different ways at poll " + std::to_string(poll);
    send(stopMessage(why));
    stopWith(stopLine("this game and " + nameOf(machine) + "'s " + why));
  }

  /// The one line that says why the room is over, with the code as people pass it on.
  std::string stopLine(const std::string& why) const { return "brax: room " + groupedRoomCode(role_.code) + ": " + why; }

  void stopWith(const std::string& line) {
    if (stopped_) return;
    stopped_ = true;
    statusLine_ = line;
    if (hooks_.status) hooks_.status(line);
    if (hooks_.stopped) hooks_.stopped(line);
  }

  // ---- messages out ----

  DecodedMessage fresh(RoomMessageType type) {
    DecodedMessage m;
    m.type = type;
    m.session = session_;
    m.counter = ++counter_;
    return m;
  }

  DecodedMessage stopMessage(const std::string& why) {
    DecodedMessage stop = fresh(RoomMessageType::stop);
    stop.why = why;
    return stop;
  }

  bool send(const DecodedMessage& m) { return link_.publish(writeRoomMessage(m)); }

  void sendHello(double nowMs) {
    DecodedMessage hello = fresh(RoomMessageType::hello);
    hello.seats = role_.seats;
    hello.name = role_.name;
    hello.commitment = commitmentTo(role_.code, role_.machineId, firstSecret(role_.diceKey, session_));
    send(hello);
    helloAtMs_ = nowMs;
  }

  void sendAsks() {
    DecodedMessage ask = fresh(RoomMessageType::ask);
    for (const InputEdge& edge : asks_) {
      if (edge.kind == InputEdge::Kind::move && !ask.asked.empty() && ask.asked.back().kind == InputEdge::Kind::move) {
        ask.asked.back() = edge;
      } else {
        ask.asked.push_back(edge);
      }
      if (ask.asked.size() == kMaxAskEdges) {
        send(ask);
        ask = fresh(RoomMessageType::ask);
      }
    }
    if (!ask.asked.empty()) send(ask);
    asks_.clear();
  }

  void publishBatch() {
    if (!role_.opener || !anyFinal_) return;
    DecodedMessage log = fresh(RoomMessageType::log);
    log.sequence = ++sequence_;
    log.poll = finalPoll_;
    log.edges.swap(batchEdges_);
    log.changes.swap(batchChanges_);
    log.rounds.swap(batchRounds_);
    send(log);
  }

  /// A welcome, then the whole log, its membership changes and its finished rounds in chunks, for one machine.
  void sendCatchUp(const std::string& to) {
    DecodedMessage welcome = fresh(RoomMessageType::welcome);
    welcome.to = to;
    welcome.players = authority_.players();
    welcome.seatOwners = authority_.owners();
    welcome.opener = role_.machineId;
    for (const auto& [id, known] : book_.known()) welcome.knownSessions[id] = {known.session, known.lastCounter};
    for (const auto& [id, name] : names_) {
      if (!name.empty()) welcome.names[id] = name;
    }
    // The chunks bring it up to the batch published last; what is not yet published comes live.
    welcome.sequence = sequence_;
    send(welcome);
    std::vector<LoggedEdge> edges(log_.begin(), log_.end() - static_cast<std::ptrdiff_t>(batchEdges_.size()));
    std::vector<DiceMembershipChange> changes(ledger_.changes().begin(),
                                              ledger_.changes().end() - static_cast<std::ptrdiff_t>(batchChanges_.size()));
    std::vector<FinishedRound> rounds;
    for (const auto& [n, round] : ledger_.finishedRounds()) rounds.push_back(round);
    rounds.resize(rounds.size() - std::min(rounds.size(), batchRounds_.size()));
    for (DecodedMessage& chunk : logChunks(edges, changes, rounds, sentFinalPoll_)) {
      chunk.session = session_;
      chunk.counter = ++counter_;
      chunk.to = to;
      send(chunk);
    }
  }

  // ---- messages in ----

  void handle(const RoomMessage& message) {
    if (message.sender.empty()) {
      ++drops_.notYours;
      return;
    }
    if (message.sender == role_.machineId) return;  // its own, handed back by the broker
    DecodedMessage m;
    switch (readRoomMessage(message.payload, m)) {
      case MessageReading::tooLong: ++drops_.tooLong; return;
      case MessageReading::malformed: ++drops_.malformed; return;
      case MessageReading::read: break;
    }
    const bool welcomeToMe = m.type == RoomMessageType::welcome && m.to == role_.machineId;
    // Until it is in the room, a follower has only its welcome to wait for;
    // a hello it hears meanwhile may be of a machine the welcome does not know
    // yet (the opener answered before that hello reached it), and is taken after it.
    if (!role_.opener && !welcomed_ && !welcomeToMe) {
      if (m.type == RoomMessageType::hello &&
          (earlyHellos_.count(message.sender) != 0 || earlyHellos_.size() < SenderBook::kMaxSenders)) {
        earlyHellos_[message.sender] = message;
      }
      return;
    }
    if (m.type == RoomMessageType::gone && m.session.empty()) {
      // A last will has no session to check: at worst a copy says again that the machine left.
      if (present_.erase(message.sender) > 0) sayLeft(message.sender);
      leftTheDice(message.sender);
      return;
    }
    const bool newSession = book_.currentSession(message.sender) != m.session;
    switch (book_.admit(message.sender, m.session, m.counter, m.type == RoomMessageType::hello || welcomeToMe)) {
      case SenderBook::Verdict::replayed: ++drops_.replayed; return;
      case SenderBook::Verdict::outOfOrder:
        // The opener in a session this machine never heard of (its hello came while this
        // machine was away): the welcome that a new hello brings tells it.
        if (!role_.opener && message.sender == authority_.opener()) return askAgain();
        ++drops_.outOfOrder;
        return;
      case SenderBook::Verdict::tooManySenders: ++drops_.notYours; return;
      case SenderBook::Verdict::fresh: break;
    }
    // A machine refused its seats is not in the room (it stops at its welcome).
    if (m.type == RoomMessageType::hello || !arrivals_.refused(message.sender)) present_.insert(message.sender);
    switch (m.type) {
      case RoomMessageType::hello: takeHello(message.sender, m, newSession); return;
      case RoomMessageType::welcome:
        if (welcomeToMe) {
          takeWelcome(message.sender, m);
        } else if (!role_.opener && message.sender == authority_.opener()) {
          // The opener's answer to another machine: what the room's status says of it.
          sayAnswered(m.to, m.seatOwners, m.players);
        }
        return;
      case RoomMessageType::log: takeLog(message.sender, m); return;
      case RoomMessageType::ask:
        if (!role_.opener) return;
        for (const InputEdge& edge : m.asked) queue_.push_back({message.sender, edge});
        return;
      case RoomMessageType::reveal: ledger_.offer(message.sender, m.round, m.secret, m.commitment); return;
      case RoomMessageType::check: takeCheck(message.sender, m); return;
      case RoomMessageType::stop:
        stopWith(stopLine("stopped by " + nameOf(message.sender) + ": " + m.why));
        return;
      case RoomMessageType::gone:
        present_.erase(message.sender);
        sayLeft(message.sender);
        leftTheDice(message.sender);
        return;
    }
  }

  void sayLeft(const std::string& machine) {
    const std::string words = arrivals_.leftWords(machine, nameOf(machine));
    if (!words.empty()) leftOrBack_ = words;
  }

  /// Says what `machine`'s hello was answered, when the answer refused it a seat. True then.
  bool sayAnswered(const std::string& machine, const std::map<int, std::string>& owners, int players) {
    const std::string refusal = arrivals_.answered(machine, owners, players);
    if (refusal.empty()) return false;
    present_.erase(machine);
    leftOrBack_ = refusal;
    return true;
  }

  void takeHello(const std::string& sender, const DecodedMessage& m, bool newSession) {
    // A machine refused before was never in: its hello now is its first arrival.
    const bool cameBack = names_.count(sender) != 0 && !arrivals_.refused(sender);
    names_[sender] = m.name;
    if (newSession && cameBack) leftOrBack_ = nameOf(sender) + " came back";
    arrivals_.asked(sender, m.seats);
    if (!role_.opener) return;
    authority_.releaseSeatsOf(sender);
    for (int seat : m.seats) {
      // A seat is the first asker's, and free again once its machine has left
      // the room: a person back on another machine (a closed tab, another
      // computer) takes up their seat again.
      const auto owner = authority_.owners().find(seat);
      const bool free = owner == authority_.owners().end() || owner->second == sender ||
                        (owner->second != role_.machineId && present_.count(owner->second) == 0);
      if (seat <= authority_.players() && free) authority_.setOwner(seat, sender);
    }
    // A machine refused a seat stops at its welcome: in a round's dice it would only stall the round.
    const bool refused = sayAnswered(sender, authority_.owners(), authority_.players());
    if (newSession && !refused) {
      // Its first round is the first that starts after this poll.
      const DiceMembershipChange join{sender, round_ + 1, false, m.commitment, m.session};
      ledger_.apply(join);
      batchChanges_.push_back(join);
    }
    // A hello of the same session again asks for the log again; answered at
    // most once in a while, so that nobody makes the opener send it without end.
    const double nowMs = machine_.host().nowMs();
    const auto answered = catchUpAtMs_.find(sender);
    if (!newSession && answered != catchUpAtMs_.end() && nowMs - answered->second < timing_.helloAgainMs / 2) return;
    catchUpAtMs_[sender] = nowMs;
    sentFinalPoll_ = finalPoll_;
    publishBatch();
    sendCatchUp(sender);
  }

  void takeWelcome(const std::string& sender, const DecodedMessage& m) {
    if (m.opener != sender) {
      ++drops_.notYours;
      return;
    }
    welcomed_ = true;
    authority_.setOpener(sender);
    authority_.setPlayers(m.players);
    for (const auto& [seat, owner] : m.seatOwners) authority_.setOwner(seat, owner);
    // The opener gives a seat to the first machine that asks for it: this
    // machine's person would otherwise press for a seat played elsewhere.
    if (const std::string refused = seatsRefused(role_.seats, m.seatOwners, m.players, role_.machineId);
        !refused.empty()) {
      return stopWith(stopLine(refused + "; join with seats nobody plays, or --room-seats none to follow the game"));
    }
    for (const auto& [id, known] : m.knownSessions) {
      if (id != role_.machineId && id != sender) book_.learn(id, known.session, known.lastCounter);
    }
    for (const auto& [id, name] : m.names) {
      if (id != role_.machineId) names_[id] = name;
    }
    sequence_ = m.sequence;
    chunkSequence_ = 0;
    chunkEdges_ = 0;
    chunkChanges_ = 0;
    std::map<std::string, RoomMessage> early;
    early.swap(earlyHellos_);
    // Only for machines the welcome does not know: where it names a session,
    // the opener's word is kept (a hello heard before it may be older).
    for (const auto& [id, hello] : early) {
      if (id != sender && m.knownSessions.count(id) == 0) handle(hello);
    }
  }

  void takeLog(const std::string& sender, const DecodedMessage& m) {
    if (role_.opener || sender != authority_.opener()) {
      ++drops_.notYours;
      return;
    }
    if (!m.to.empty()) {
      if (m.to != role_.machineId) return;  // another machine's catch-up
      if (m.sequence != chunkSequence_ + 1) return askAgain();
      chunkSequence_ = m.sequence;
      takeBatch(m, true);
      catchUpPoll_ = std::max(catchUpPoll_, m.poll);
      return;
    }
    if (m.sequence <= sequence_) return;  // brought already by the catch-up
    if (m.sequence != sequence_ + 1) return askAgain();
    sequence_ = m.sequence;
    takeBatch(m, false);
  }

  void askAgain() {
    ++drops_.outOfOrder;
    welcomed_ = false;  // wait for a new welcome, the log from its start
    sendHello(machine_.host().nowMs());
  }

  void takeBatch(const DecodedMessage& m, bool chunk) {
    bool loggedOut = false;
    for (const DiceMembershipChange& change : m.changes) {
      // A chunk repeats the log from its start: what this machine has is not taken twice.
      if (chunk && chunkChanges_++ < ledger_.changes().size()) continue;
      ledger_.apply(change);
      loggedOut = loggedOut || (!chunk && change.out && change.machine == role_.machineId);
    }
    if (loggedOut) {
      // Out of the dice (its reveal came too late): back in from a later round by a hello
      // of a new session, whose first secret nobody has seen.
      session_ = newSessionId();
      counter_ = 0;
      sendHello(machine_.host().nowMs());
    }
    for (const FinishedRound& round : m.rounds) {
      if (ledger_.finished(round.round) != nullptr) continue;
      if (!ledger_.takeFinished(round, drops_.badReveal)) {
        for (const RoundReveal& reveal : round.reveals) {
          ledger_.offer(reveal.machine, round.round, reveal.secret, reveal.nextCommitment);
        }
      }
    }
    for (const LoggedEdge& edge : m.edges) {
      if (chunk && chunkEdges_++ < log_.size()) continue;
      log_.push_back(edge);
    }
    if (!anyFinal_ || m.poll > finalPoll_) finalPoll_ = m.poll;
    anyFinal_ = true;
  }

  // ---- status ----

  void updateStatus(double nowMs) {
    if (stopped_ || nowMs - statusAtMs_ < kStatusEveryMs) return;
    statusAtMs_ = nowMs;
    std::string in;
    for (const std::string& machine : present_) in += ", " + nameOf(machine);
    std::string line = "room " + groupedRoomCode(role_.code) + ": " + std::to_string(present_.size() + 1) + " in (" +
                       (role_.name.empty() ? std::string("this machine") : role_.name) + in + ")";
    // Until the opener answers nothing is known of the room's seats: a wrong
    // code or a closed opener looks the same from here.
    if (!link_.connected()) line += ", the broker does not answer: trying again";
    const bool joining = !role_.opener && !welcomed_;
    if (joining) line += ", joining: no answer from the room's opener yet (is the code right, its window open?)";
    if (catchingUp()) line += ", catching up";
    const ScreenView& view = viewNow();
    if (joining) {
    } else if (!waitingFor_.empty()) {
      line += ", dice from " + nameOf(waitingFor_.front());
    } else if (view.screen == Screen::playAgain) {
      line += ", \"Play again?\" is " + (role_.opener ? std::string("yours") : nameOf(authority_.opener()) + "'s");
    } else if (view.screen != Screen::unknown) {
      int seat = 0;
      const std::string machine = authority_.awaited(view, seat);
      if (machine.empty()) {
        if (seat > 0) line += ", seat " + std::to_string(seat) + " has nobody yet";
      } else if (view.screen == Screen::title && !authority_.everySeatOwned()) {
        line += ", waiting for every seat to be taken";
      } else {
        line += machine == role_.machineId ? ", your input" : ", waiting for " + nameOf(machine);
      }
    }
    if (!leftOrBack_.empty()) line += ", " + leftOrBack_;
    if (drops_.total() > 0) line += ", dropped " + drops_.text();
    if (line == statusLine_) return;
    statusLine_ = line;
    if (hooks_.status) hooks_.status(line);
  }

  Pc& machine_;
  RoomLink& link_;
  RoomRole role_;
  Hooks hooks_;
  RoomTiming timing_;
  Pc::InputGate previousGate_;
  RandomSupplier* previousSupplier_ = nullptr;
  SenderBook book_;
  RoomDropCounts drops_;
  DiceLedger ledger_;
  RoomAuthority authority_;
  std::string session_;
  std::uint64_t counter_ = 0;
  bool firstConnect_ = true;
  bool stopped_ = false;
  bool delivering_ = false;
  std::string statusLine_;
  double statusAtMs_ = -1e18;
  std::string leftOrBack_;
  RoomArrivals arrivals_;
  std::map<std::string, std::string> names_;
  std::set<std::string> present_;
  ScreenView view_;
  bool viewRead_ = false;

  std::vector<LoggedEdge> log_;
  std::vector<double> givenAtMs_;  // when each edge given so far was given here (program time)
  std::uint64_t finalPoll_ = 0;  // every poll up to it is final (anyFinal_)
  bool anyFinal_ = false;
  std::uint64_t sequence_ = 0;

  // the opener's
  std::vector<Queued> queue_;
  std::vector<LoggedEdge> batchEdges_;
  std::vector<DiceMembershipChange> batchChanges_;
  std::vector<FinishedRound> batchRounds_;
  double lastBatchMs_ = -1e18;
  std::uint64_t sentFinalPoll_ = 0;
  std::map<std::string, double> catchUpAtMs_;  // when each machine was last sent the log

  // a follower's
  bool welcomed_ = false;
  double helloAtMs_ = -1e18;
  std::size_t nextEdge_ = 0;
  std::uint64_t catchUpPoll_ = 0;
  std::uint64_t chunkSequence_ = 0;
  std::size_t chunkEdges_ = 0;
  std::size_t chunkChanges_ = 0;
  std::vector<InputEdge> asks_;
  bool quitAsked_ = false;
  std::map<std::string, RoomMessage> earlyHellos_;  // the latest of each machine's heard before the welcome

  // dice
  std::uint64_t round_ = 0;
  std::uint64_t roundPoll_ = 0;
  std::uint64_t drawInRound_ = 0;
  bool revealSent_ = false;
  double roundAskedMs_ = 0;
  std::vector<std::string> waitingFor_;
  std::vector<RoundDraws> draws_;

  // checks
  FingerprintBook fingerprints_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> checkLines_;
};

RoomSession::RoomSession(Pc& machine, RoomLink& link, RoomRole role, Hooks hooks, RoomTiming timing)
    : impl_(std::make_unique<Impl>(machine, link, std::move(role), std::move(hooks), timing)) {
  impl_->install(*this);
}

RoomSession::~RoomSession() { impl_->uninstall(*this); }

void RoomSession::afterPoll(const Pc& /*pc*/, double nowMs) { impl_->afterPoll(nowMs); }
double RoomSession::nextUnit() { return impl_->nextUnit(); }
const RoomDropCounts& RoomSession::dropped() const { return impl_->dropped(); }
std::string RoomSession::gameScript() const { return impl_->gameScript(); }
bool RoomSession::catchingUp() const { return impl_->catchingUp(); }
void RoomSession::pump(double nowMs) { impl_->pump(nowMs); }
bool RoomSession::stopped() const { return impl_->stopped(); }
std::string RoomSession::status() const { return impl_->status(); }
void RoomSession::leave() { impl_->leave(); }

}  // namespace brax
