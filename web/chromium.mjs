// Debian's Chromium as the page's build and tests start it: where it is on
// PATH, and the flags that keep a headless run to itself (no GPU, no QUIC,
// nothing fetched behind the page's back; no sandbox only as root, where
// Chromium refuses one).
import { execFileSync } from 'node:child_process';

// The browser's path, or null when neither of Debian's names is on PATH.
export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // The next name.
    }
  }
  return null;
}

export function chromiumFlags() {
  const flags = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return flags;
}
