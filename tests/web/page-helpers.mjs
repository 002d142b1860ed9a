// The page as the browser tests work it, shared by them: opened from the
// file system with the network off, its calculator typed into and clicked,
// its panel set as a person sets it, and humidity-cli run for what the page
// must agree with.
//
// Environment: HUMIDITY_PAGE (the built page's folder), HUMIDITY_LINUX_CLI,
// HUMIDITY_SCREENSHOTS (a folder they are written to).

import assert from 'node:assert/strict';
import {cli, trustArguments} from './page-harness.mjs';

// What every page test takes, whichever part of the page it works.
export {axeViolations, cli, kCliWithin, open, optionList, pageUrl, screenshot, trustArguments} from './page-harness.mjs';

export const pageDir = process.env.HUMIDITY_PAGE;
export const linuxCli = process.env.HUMIDITY_LINUX_CLI;
export const screenshots = process.env.HUMIDITY_SCREENSHOTS;

// The window's tab order, as the form's layout stores it.
export const kTabOrder = ['GanTEdit', 'ShiTEdit', 'Button1', 'ganBHEdit', 'Button2', 'shiBHEdit', 'Button3', 'ChaEdit',
    'Button4', 'ShuiEdit', 'XishuEdit', 'QiyaEdit', 'Button5', 'rhumoEdit'];
export const kInputs = ['GanTEdit', 'ShiTEdit', 'XishuEdit', 'QiyaEdit'];
export const kResults = ['ganBHEdit', 'shiBHEdit', 'ChaEdit', 'ShuiEdit', 'rhumoEdit'];
export const kNumber = /^-?\d+([.,]\d+)?(E-?\d+)?$/;

// The five cells humidity-cli gives for each line of four texts.
export function cliCells(rows, separator) {
    const run = cli(['batch', '--separator', separator], rows.map((row) => row.join('\t') + '\n').join(''));
    return run.stdout.toString().split('\n').slice(0, rows.length).map((line) => line.split('\t'));
}

export const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve)));
export const values = (page, ids) => page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), ids);
export const activeId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
export const dialogOpen = (page) => page.evaluate(() => document.getElementById('message-box').open);

export async function setInputs(page, texts) {
    await page.evaluate((ids, texts) => ids.forEach((id, i) => {
        document.getElementById(id).value = texts[i];
    }), kInputs, texts);
}

// Clicks a button; a result goes to its field, anything else into the
// dialog with every result left as it was. Returns what showed.
export async function press(page, button, closeWith = 'Enter') {
    const before = await values(page, kResults);
    await page.click('#Button' + button);
    await settled(page);
    if (!await dialogOpen(page)) {
        const after = await values(page, kResults);
        after.forEach((value, i) => {
            if (i !== button - 1)
                assert.equal(value, before[i], 'Button' + button + ' changed another result');
        });
        return {result: after[button - 1]};
    }
    const shown = await page.evaluate(() => ({
        text: document.getElementById('message-text').textContent,
        caption: document.getElementById('message-caption').textContent,
        stop: !document.getElementById('stop-icon').hidden,
        focus: document.activeElement.id,
    }));
    assert.equal(shown.focus, 'message-ok', 'the focus moves into the dialog');
    assert.equal(shown.caption, 'humidity');
    await page.keyboard.press(closeWith);
    await settled(page);
    assert.equal(await dialogOpen(page), false, closeWith + ' closes the dialog');
    assert.equal(await activeId(page), 'Button' + button, 'the focus goes back to the button');
    assert.deepEqual(await values(page, kResults), before, 'a message leaves every result as it was');
    return {message: shown.text, stop: shown.stop};
}

export function assertCell(shown, cell, what) {
    if (kNumber.test(cell)) {
        assert.equal(shown.result, cell, what);
    } else {
        assert.equal(shown.message, cell, what);
        assert.equal(shown.stop, /floating point/i.test(cell), what + ': the stop icon is for faults alone');
    }
}

// The panel's controls as a person sets them, each giving its change: the
// calculator's four texts, the uncertainties (the bulbs' as their
// thermometers' resolutions where resolution names them), the psychrometer,
// the ice bulb, the altitude and whether its pressure is taken, the
// relative humidity a sensor shows, and every digit of the figures unless
// rounded asks for them rounded to their uncertainties.
export async function setPanel(page, c) {
    await page.evaluate((kInputs, c) => {
        const set = (id, value) => {
            const control = document.getElementById(id);
            control[control.type === 'checkbox' ? 'checked' : 'value'] = value;
            control.dispatchEvent(new Event('input', {bubbles: true}));
        };
        kInputs.forEach((id, i) => set(id, c.texts[i]));
        const figures = Object.assign({}, c.uncertainty, c.resolution);
        for (const input of ['dry', 'wet', 'coefficient', 'pressure'])
            set('panel-u-' + input, figures[input] || '');
        set('panel-thermometers', c.resolution ? 'r' : 'u');
        set('panel-psychrometer', c.psychrometer || '');
        set('panel-ice', Boolean(c.ice));
        set('panel-altitude', c.altitude || '');
        set('panel-use-altitude', Boolean(c.useAltitude));
        set('panel-humidity', c.humidity || '');
        set('panel-every-digit', !c.rounded);
    }, kInputs, c);
}

// What the panel shows: each figure's text, its spaces that keep a line
// whole plain ones, null where its line is hidden.
export const panelShown = (page) => page.evaluate(() => {
    const shown = (id) => document.getElementById(id).closest('[hidden]') ? null
        : document.getElementById(id).textContent.replace(/\u00a0/g, ' ');
    return {
        u: shown('panel-u'), uLanguage: document.getElementById('panel-u').lang, coefficient: shown('panel-coefficient'),
        station: shown('panel-station'), far: shown('panel-far') !== null, expected: shown('panel-expected'),
        problem: shown('panel-problem'),
    };
});

// humidity-cli's lines for the panel's case, as one reading or, for the
// wet bulb to expect, as wet-bulb: the coefficient typed unless a
// psychrometer stands for it, and the pressure typed unless the altitude's
// is taken (with a psychrometer, the tool's default pressure alone); more,
// humidity-cli's further options.
export function panelCli(c, mode = 'reading', more = []) {
    const [t, tw, A, P] = c.texts;
    const args = mode === 'wet-bulb' ? ['wet-bulb', t, c.humidity] : [t, tw];
    if (!c.psychrometer)
        args.push(A);
    if (c.useAltitude)
        args.push('--altitude', c.altitude);
    else if (!c.psychrometer)
        args.push(P);
    else
        assert.equal(P, '100', 'with a psychrometer, the tool takes no pressure but its default');
    if (c.psychrometer) args.push('--psychrometer', c.psychrometer);
    if (c.ice) args.push('--wet-bulb', 'ice');
    const run = cli([...args, ...(mode === 'wet-bulb' ? [] : trustArguments({uncertainty: c.uncertainty,
        resolution: c.resolution})), ...more, '--separator', '.']);
    return {status: run.status, lines: run.stdout.toString()};
}

// The text after a caption's "：" in humidity-cli's lines.
export const lineOf = (lines, caption) => lines.split('\n').find((line) => line.startsWith(caption + '：')).slice(caption.length + 1);
