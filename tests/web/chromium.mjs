// Chromium, headless, driven by puppeteer-core: Debian's, or the one
// HUMIDITY_CHROMIUM names; with no sandbox when run as root, where it will
// not start otherwise; and with nothing of its own reaching for the network,
// whose connections this machine refuses. Each launch has a fresh profile.
//
// The browser is driven over a pipe, and takes the pipe's closing for its
// end: however the process that launched it ends (a failure, a deadline,
// ctest killing it), the browser and its renderers end with it. A call into
// the browser that gets no answer fails after protocolTimeout, naming the
// call; a wait for something in a page (waitForFunction) is one such call,
// so the default, puppeteer's three minutes, is to be raised only for waits
// given a longer deadline of their own.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(new URL('../../package.json', import.meta.url));
export const puppeteer = require('puppeteer-core');
export const axeSource = () => fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

export async function launch(extra = [], {protocolTimeout = 180000} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'humidity-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.HUMIDITY_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        pipe: true,
        protocolTimeout: protocolTimeout,
        userDataDir: profile,
        args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extra],
    });
    browser.process().once('exit', () => fs.rmSync(profile, {recursive: true, force: true, maxRetries: 3}));
    return browser;
}

// Chooses the option of a select that shows the text (or has it as its
// value), as a person picking it would.
export async function chooseOption(page, id, text) {
    const found = await page.evaluate((id, text) => {
        const select = document.getElementById(id);
        const option = Array.from(select.options).find((o) => o.text === text || o.value === text);
        if (!option)
            return false;
        select.value = option.value;
        select.dispatchEvent(new Event('change'));
        return true;
    }, id, text);
    if (!found)
        throw new Error(id + ' has no option ' + JSON.stringify(text));
}
