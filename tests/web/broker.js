// A broker of the rooms' tests and benchmark's own: Debian's mosquitto on
// 127.0.0.1 with a configuration written here, on free ports (WebSockets
// for the pages, plain MQTT for the window and the tests' own client),
// nothing kept on disk, stopped with the test.
'use strict';

const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');

const kMosquitto = process.env.BRAX_MOSQUITTO || '/usr/sbin/mosquitto';
const kStartTimeoutMs = 10000;

// A port nobody listens on now (the broker takes it a moment later).
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function accepts(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.on('connect', () => { socket.destroy(); resolve(true); });
    socket.on('error', () => resolve(false));
  });
}

// Tries on other ports when a port found free was taken before the broker
// could listen on it (another test starting a broker at the same moment).
const kStartAttempts = 5;

// Starts the broker; resolves to { wsUrl, mqttUrl, log(), stop() } once both
// listeners accept. With `login` ({ user, password }) it lets in that user alone.
async function startBroker({ login = null } = {}) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await startBrokerOnFreePorts(login);
    } catch (error) {
      if (!(error instanceof PortTaken) || attempt === kStartAttempts) throw error;
    }
  }
}

class PortTaken extends Error {}

async function startBrokerOnFreePorts(login) {
  const wsPort = await freePort();
  const mqttPort = await freePort();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'brax-broker-'));
  const config = path.join(folder, 'mosquitto.conf');
  const access = ['allow_anonymous true'];
  if (login) {
    const passwords = path.join(folder, 'passwords');
    execFileSync('mosquitto_passwd', ['-b', '-c', passwords, login.user, login.password]);
    access.splice(0, 1, 'allow_anonymous false', `password_file ${passwords}`);
  }
  // As root, mosquitto would take its own user's rights, which cannot read this folder: it keeps ours.
  fs.writeFileSync(config, [
    `user ${os.userInfo().username}`,
    `listener ${wsPort} 127.0.0.1`, 'protocol websockets',
    `listener ${mqttPort} 127.0.0.1`, 'protocol mqtt',
    ...access, 'persistence false', 'log_dest stderr', '',
  ].join('\n'));
  const broker = spawn(kMosquitto, ['-c', config], { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  broker.stderr.on('data', (data) => { log += data; });
  let exited = null;
  broker.on('exit', (code) => { exited = code; });
  // The broker ended: the error to throw, its folder removed.
  const ended = () => {
    fs.rmSync(folder, { recursive: true, force: true });
    const Failure = /Unable to create .*listener|Address already in use/.test(log) ? PortTaken : Error;
    return new Failure(`mosquitto exited (${exited}): ${log}`);
  };
  const started = Date.now();
  while (!(await accepts(wsPort) && await accepts(mqttPort))) {
    if (exited !== null) throw ended();
    if (Date.now() - started > kStartTimeoutMs) {
      broker.kill();
      throw new Error(`mosquitto did not listen within ${kStartTimeoutMs} ms: ${log}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  // Another test's broker may answer on a port this one could not take: this
  // one would then have ended at once (it stops at a listener it cannot open).
  await new Promise((resolve) => setTimeout(resolve, 100));
  if (exited !== null) throw ended();
  return {
    wsUrl: `ws://127.0.0.1:${wsPort}`,
    mqttUrl: `mqtt://127.0.0.1:${mqttPort}`,
    mqttPort,
    log: () => log,
    stop() {
      broker.kill();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

module.exports = { startBroker };
