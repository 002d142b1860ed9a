// Debian's Chromium, headless, driven by puppeteer-core: as root, with no
// sandbox, and with nothing of its own reaching for the network, whose
// connections this machine refuses. Each launch has a fresh profile.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(new URL('../../package.json', import.meta.url));
export const puppeteer = require('puppeteer-core');
export const axeSource = () => fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

export async function launch(extra = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'humidity-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', ...extra],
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
