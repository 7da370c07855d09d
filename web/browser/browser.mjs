// The installed chromium, with a fresh profile, under puppeteer-core, which never downloads a
// browser: PELDRIN_CHROMIUM, or the first of the usual names on PATH.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  if (process.env.PELDRIN_CHROMIUM) return process.env.PELDRIN_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch { /* not here */ }
    }
  }
  return null;
}

export async function launch(executablePath) {
  const profile = mkdtempSync(join(tmpdir(), 'peldrin-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // Containers give /dev/shm a few megabytes.
    '--disable-dev-shm-usage'];
  // Chromium's sandbox does not run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: false, args, userDataDir: profile, timeout: 30000 });
  // The profile goes once the browser has let go of it.
  browser.on('disconnected', () => setTimeout(() => {
    try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in the temporary folder */ }
  }, 200));
  return browser;
}

// The editor's text replaced as a paste would (typing a long script would take minutes).
export async function paste(page, text) {
  await page.focus('.cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.querySelector('.cm-content').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}
