#include "app/rooms/mosquitto_link.h"

#include <mosquitto.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/printable.h"
#include "rooms/room_topics.h"

namespace brax {

namespace {

constexpr int kQos = 1;                  // every message of a room is delivered at least once
constexpr int kKeepAliveSeconds = 10;    // a machine that vanishes is "gone" (its will) within 15 s
constexpr unsigned kFirstRetrySeconds = 1;   // after a drop: 1, 2, 4 ... seconds between tries
constexpr unsigned kLongestRetrySeconds = 30;
constexpr auto kFlushTime = std::chrono::milliseconds(1000);  // for the last messages at leaving
constexpr const char* kWill = R"({"t":"gone"})";
/// The system's certificate authorities (Debian's ca-certificates).
constexpr const char* kSystemAuthorities = "/etc/ssl/certs";

void initialiseLibraryOnce() {
  static const int initialised = mosquitto_lib_init();
  (void)initialised;
}

/// The broker's refusal of the connection, as a person can act on it.
std::string refusalText(int code, const BrokerAddress& broker, const BrokerLogin& login) {
  // MQTT 3.1.1's CONNACK codes 4 and 5: the name or password is wrong, or the broker wants one.
  if (code == 4 || code == 5) {
    const std::string who = login.user.empty() ? "without a user name (give --room-user and a password)"
                                               : "as user '" + printable(login.user) + "'";
    return "the broker at " + broker.text() + " refused the login " + who + ": " + mosquitto_connack_string(code);
  }
  return "the broker at " + broker.text() + " refused the connection: " + mosquitto_connack_string(code);
}

/// Whether libmosquitto's error line is OpenSSL's: the TLS connection failed.
bool certificateProblem(const std::string& error) {
  return error.find("OpenSSL") != std::string::npos || error.find("certificate") != std::string::npos;
}

/// A TLS connection that failed, said with what OpenSSL found: most often a
/// certificate that is not accepted.
std::string tlsFailureText(const BrokerAddress& broker, const BrokerLogin& login, const std::string& error) {
  // OpenSSL's line: "OpenSSL Error[0]: error:0A000086:SSL routines::certificate verify failed".
  const std::size_t routines = error.rfind("::");
  const std::string detail = printable(routines == std::string::npos ? error : error.substr(routines + 2));
  if (error.find("certificate") == std::string::npos) {
    return "the TLS connection to the broker at " + broker.text() + " failed (" + detail + ")";
  }
  const std::string authority =
      login.caFile.empty() ? "the system's certificate authorities" : "the authority in " + printable(login.caFile);
  return "the broker's certificate at " + broker.text() + " is not accepted: it must be for " + broker.host +
         " and come from " + authority + " (" + detail + ")";
}

}  // namespace

MosquittoLink::MosquittoLink(const std::string& code, const std::string& machineId)
    : code_(code), topic_(roomTopicOf(code, machineId)), filter_(roomTopicFilter(code)) {}

std::unique_ptr<MosquittoLink> MosquittoLink::connect(const BrokerAddress& broker, const BrokerLogin& login,
                                                      const std::string& code, const std::string& machineId,
                                                      std::string& error) {
  initialiseLibraryOnce();
  std::unique_ptr<MosquittoLink> link(new MosquittoLink(code, machineId));
  error = link->awaitFirstConnection(broker, login);
  if (!error.empty()) return nullptr;
  return link;
}

std::string MosquittoLink::awaitFirstConnection(const BrokerAddress& broker, const BrokerLogin& login) {
  // The client id is the machine's own: a window started again takes over
  // its earlier connection at the broker instead of living beside it.
  client_ = mosquitto_new(("brax-" + topic_.substr(topic_.rfind('/') + 1)).c_str(), true, this);
  if (client_ == nullptr) return std::string("cannot start a connection to the broker: ") + std::strerror(errno);
  mosquitto_connect_callback_set(client_, onConnect);
  mosquitto_subscribe_callback_set(client_, onSubscribe);
  mosquitto_disconnect_callback_set(client_, onDisconnect);
  mosquitto_message_callback_set(client_, onMessage);
  mosquitto_publish_callback_set(client_, onPublish);
  mosquitto_log_callback_set(client_, onLog);
  mosquitto_reconnect_delay_set(client_, kFirstRetrySeconds, kLongestRetrySeconds, true);
  if (!login.user.empty() &&
      mosquitto_username_pw_set(client_, login.user.c_str(), login.password.empty() ? nullptr : login.password.c_str()) !=
          MOSQ_ERR_SUCCESS) {
    return "the user name or the password is too long for the broker";
  }
  mosquitto_will_set(client_, topic_.c_str(), static_cast<int>(std::strlen(kWill)), kWill, kQos, false);
  if (broker.tls) {
    mosquitto_int_option(client_, MOSQ_OPT_TLS_USE_OS_CERTS, login.caFile.empty() ? 1 : 0);
    const int set = login.caFile.empty() ? mosquitto_tls_set(client_, nullptr, kSystemAuthorities, nullptr, nullptr, nullptr)
                                         : mosquitto_tls_set(client_, login.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (set != MOSQ_ERR_SUCCESS) {
      return login.caFile.empty() ? std::string("the system's certificate authorities cannot be read (") + kSystemAuthorities + ")"
                                  : "--room-ca: " + printable(login.caFile) + " cannot be read";
    }
    // The certificate is checked against the authorities, and its name against the broker's host.
    mosquitto_tls_opts_set(client_, 1, nullptr, nullptr);
    mosquitto_tls_insecure_set(client_, false);
  }
  const int started = mosquitto_connect_async(client_, broker.host.c_str(), broker.port, kKeepAliveSeconds);
  if (started == MOSQ_ERR_EAI) return "the broker's host " + printable(broker.host) + " is not known";
  if (started == MOSQ_ERR_TLS) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return tlsFailureText(broker, login, lastError_);
  }
  if (started != MOSQ_ERR_SUCCESS) {
    const std::string why = started == MOSQ_ERR_ERRNO ? std::strerror(errno) : mosquitto_strerror(started);
    return "cannot reach the broker at " + broker.text() + " (" + why + ")";
  }
  if (mosquitto_loop_start(client_) != MOSQ_ERR_SUCCESS) return "cannot start the network thread for the broker";
  threadStarted_ = true;
  std::unique_lock<std::mutex> lock(mutex_);
  const bool settled = changed_.wait_for(lock, std::chrono::milliseconds(kFirstConnectMs), [this] {
    return connected_ || refusal_ > 0 || certificateProblem(lastError_);
  });
  if (connected_) return "";
  if (refusal_ > 0) return refusalText(refusal_, broker, login);
  if (settled) return tlsFailureText(broker, login, lastError_);
  return "cannot reach the broker at " + broker.text() + " within " + std::to_string(kFirstConnectMs / 1000) + " s" +
         (lastError_.empty() ? "" : " (" + printable(lastError_) + ")");
}

MosquittoLink::~MosquittoLink() {
  if (client_ == nullptr) return;
  if (connected_) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kFlushTime, [this] { return unacknowledged_ <= 0; });
  }
  mosquitto_disconnect(client_);
  // Once connected, the thread ends by the disconnect; one that never got
  // through may be sleeping before its next try, and is told to stop.
  if (threadStarted_) mosquitto_loop_stop(client_, !connected_);
  mosquitto_destroy(client_);
}

bool MosquittoLink::publish(const std::string& payload) {
  if (!connected_) return false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++unacknowledged_;
  }
  const int sent = mosquitto_publish(client_, nullptr, topic_.c_str(), static_cast<int>(payload.size()), payload.data(),
                                     kQos, false);
  if (sent != MOSQ_ERR_SUCCESS) {
    const std::lock_guard<std::mutex> lock(mutex_);
    --unacknowledged_;
    return false;
  }
  bytesSent_ += payload.size();
  return true;
}

std::vector<RoomMessage> MosquittoLink::take() {
  std::vector<RoomMessage> taken;
  const std::lock_guard<std::mutex> lock(mutex_);
  taken.swap(inbox_);
  return taken;
}

void MosquittoLink::onConnect(mosquitto* client, void* self, int result) {
  auto& link = *static_cast<MosquittoLink*>(self);
  if (result != 0) {
    const std::lock_guard<std::mutex> lock(link.mutex_);
    link.refusal_ = result;
    link.changed_.notify_all();
    return;
  }
  mosquitto_subscribe(client, nullptr, link.filter_.c_str(), kQos);
}

void MosquittoLink::onSubscribe(mosquitto*, void* self, int, int, const int*) {
  // Connected for the room once its messages come: a hello sent now has its answer heard.
  auto& link = *static_cast<MosquittoLink*>(self);
  const std::lock_guard<std::mutex> lock(link.mutex_);
  link.refusal_ = -1;
  link.connected_ = true;
  link.newConnection_ = true;
  link.changed_.notify_all();
}

void MosquittoLink::onDisconnect(mosquitto*, void* self, int) {
  auto& link = *static_cast<MosquittoLink*>(self);
  const std::lock_guard<std::mutex> lock(link.mutex_);
  link.connected_ = false;
  // What was not acknowledged is lost with the connection (QoS 1 in a clean session).
  link.unacknowledged_ = 0;
  link.changed_.notify_all();
}

void MosquittoLink::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
  auto& link = *static_cast<MosquittoLink*>(self);
  // The broker sends only the room's topics; a last level that is no machine
  // id (a forged topic) comes with no sender, for the room to count.
  std::string sender = machineOfTopic(link.code_, message->topic == nullptr ? "" : message->topic);
  if (message->payloadlen < 0) return;
  const std::size_t length = std::min(static_cast<std::size_t>(message->payloadlen), kKeptPayloadBytes);
  RoomMessage received{std::move(sender), std::string(static_cast<const char*>(message->payload), length)};
  const std::lock_guard<std::mutex> lock(link.mutex_);
  if (link.inbox_.size() < kInboxMessages) link.inbox_.push_back(std::move(received));
}

void MosquittoLink::onPublish(mosquitto*, void* self, int) {
  auto& link = *static_cast<MosquittoLink*>(self);
  const std::lock_guard<std::mutex> lock(link.mutex_);
  if (link.unacknowledged_ > 0) --link.unacknowledged_;
  link.changed_.notify_all();
}

void MosquittoLink::onLog(mosquitto*, void* self, int level, const char* text) {
  if ((level & MOSQ_LOG_ERR) == 0 || text == nullptr) return;
  auto& link = *static_cast<MosquittoLink*>(self);
  const std::lock_guard<std::mutex> lock(link.mutex_);
  link.lastError_ = text;
  link.changed_.notify_all();
}

}  // namespace brax
