// A game's recording in a link: after the #, so no server ever sees it. The
// text keeps only what replays the game (no comments, no times of play),
// deflated and written in base64url behind "r1:"; where the browser cannot
// compress, the text itself in base64url behind "r0:".
const kLinkPrefix = 'r1:';
const kPlainLinkPrefix = 'r0:';
// Browsers keep far longer links, but one past 64 KiB is no longer a link
// to paste into a message; such a game is offered as a file instead.
export const kMaxLinkLength = 65536;

function toBase64Url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters a link of this page never has');
  // Base64 never leaves a single character over: a link cut there is said as cut.
  if (text.length % 4 === 1) text = text.slice(0, -1);
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
async function through(stream, bytes) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

// The lines of a recording that replay it.
export function linkText(recording) {
  return recording.split('\n').filter((l) => l !== '' && !l.startsWith('#'))
    .map((l) => l.replace(/^((?:at|after) \d+)@\d+/, '$1')).join('\n') + '\n';
}

// Whether the part after the # is meant as a game of this page (readable or not).
export function isGameHash(hash) {
  return hash.startsWith(kLinkPrefix) || hash.startsWith(kPlainLinkPrefix);
}

// The part after the # for `recording`.
export async function encodeLink(recording) {
  const bytes = new TextEncoder().encode(linkText(recording));
  if (typeof CompressionStream === 'undefined') return kPlainLinkPrefix + toBase64Url(bytes);
  return kLinkPrefix + toBase64Url(await through(new CompressionStream('deflate-raw'), bytes));
}

// The recording in the part after the #; throws an Error whose message says
// in plain words why it cannot be read.
export async function decodeLink(hash) {
  if (hash.length > kMaxLinkLength) {
    throw new Error(`it is too long (${hash.length} characters; a link of this page holds at most ${kMaxLinkLength})`);
  }
  if (!isGameHash(hash)) throw new Error('what follows the # is not a game of this page');
  const packed = hash.startsWith(kLinkPrefix);
  const data = fromBase64Url(hash.slice((packed ? kLinkPrefix : kPlainLinkPrefix).length));
  try {
    // The browser's words for a stream that ends early ("Failed to fetch") say nothing to a person.
    const bytes = packed ? await through(new DecompressionStream('deflate-raw'), data) : data;
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new Error('it is cut short or damaged (a chat app may have cut it): ask for the whole link again, ' +
      'or for the recording file');
  }
}
