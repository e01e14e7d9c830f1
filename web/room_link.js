// The page's connection to a room's topics on an MQTT broker (over
// WebSockets: ws:// or wss://, whose certificate the browser checks), with
// npm's mqtt client, which scripts/build-web.sh bundles into this file of the
// page; it is loaded only once a room is used. It only carries bytes: the
// program (rooms/room_session.*, compiled into the page's build with the
// computer) makes and reads every message, names the topics, and takes what
// arrives through app/web/page_room.cpp. The user name and password, when the
// broker asks for them, live in this object only: never stored, never shown.
import { connect } from 'mqtt';

// A message is at most 16384 bytes; one longer is cut to one byte more, so
// that the program still sees it as too long and counts it, without copying
// a broker's megabytes into the program.
const kLongestKept = 16385;
// Messages the program has not taken yet; a peer that floods the room cannot
// grow the page's memory without end (the oldest are the ones dropped).
const kQueueLimit = 4096;
const kReconnectMs = 1000;
const kConnectTimeoutMs = 10000;
// A page that vanishes without closing its connection (a phone asleep, the
// network gone) is heard as gone, by the broker's will, within 15 s.
const kKeepAliveSeconds = 10;

export class RoomLink {
  // `onChange(state)` is told 'connected', 'reconnecting' or the broker's error in words.
  constructor({ broker, user, password, topic, filter, onChange }) {
    this.topic = topic;
    this.filter = filter;
    this.queue = [];
    this.justConnected = false;
    this.overflowed = 0;  // messages dropped because the program did not take them in time
    this.sentBytes = 0;   // read by the benchmark
    this.onChange = onChange || (() => {});
    // A client id of its own for every connection: two tabs of one machine never push each other off.
    const id = 'brax-' + Array.from(crypto.getRandomValues(new Uint8Array(8)), (b) => b.toString(16).padStart(2, '0')).join('');
    this.client = connect(broker, {
      clientId: id,
      username: user || undefined,
      password: user ? password : undefined,
      clean: true,
      protocolVersion: 4,
      reconnectPeriod: kReconnectMs,
      connectTimeout: kConnectTimeoutMs,
      keepalive: kKeepAliveSeconds,
      // What the others hear when this page goes without saying so.
      will: { topic, payload: '{"t":"gone"}', qos: 1, retain: false },
    });
    this.client.on('connect', () => {
      // Hello goes out only once the room's messages can come in.
      this.client.subscribe(filter, { qos: 1 }, (error) => {
        if (error) {
          this.onChange(`the broker refused the room's topics (${error.message})`);
          return;
        }
        this.justConnected = true;
        this.onChange('connected');
      });
    });
    this.client.on('reconnect', () => this.onChange('reconnecting'));
    this.client.on('error', (error) => this.onChange(error && error.message ? error.message : String(error)));
    this.client.on('message', (topic, payload) => {
      if (this.queue.length >= kQueueLimit) {
        this.queue.shift();
        this.overflowed++;
      }
      const bytes = payload.length > kLongestKept ? payload.subarray(0, kLongestKept) : payload;
      this.queue.push({ topic: String(topic), payload: new Uint8Array(bytes) });
    });
  }

  get connected() {
    return this.client.connected && !this.client.disconnecting;
  }

  // Publishes on this machine's own topic, QoS 1; false when not connected now (nothing is queued).
  publish(bytes) {
    if (!this.connected) return false;
    this.client.publish(this.topic, bytes, { qos: 1, retain: false });
    this.sentBytes += bytes.length;
    return true;
  }

  take() {
    return this.queue.shift() || null;
  }

  // True once after each connect.
  takeConnected() {
    const was = this.justConnected;
    this.justConnected = false;
    return was;
  }
}
