// The page in Debian's Chromium, headless, worked as a person works it:
// typing, Tab, Enter and clicks on the calculator, its messages in the
// dialog, a comma locale, a phone's screen, files converted and downloaded.
// Every number and message it shows is checked against the Linux build's
// humidity-cli for the same texts and options. The page is opened from the
// file system with the network off, and once over http, where its service
// worker keeps it working offline.
//
// Environment: HUMIDITY_PAGE (the built page's folder), HUMIDITY_LINUX_CLI,
// HUMIDITY_EXAMPLES, HUMIDITY_SCREENSHOTS (a folder they are written to).

import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {axeSource, chooseOption, launch} from './chromium.mjs';

const pageDir = process.env.HUMIDITY_PAGE;
const linuxCli = process.env.HUMIDITY_LINUX_CLI;
const examples = process.env.HUMIDITY_EXAMPLES;
const screenshots = process.env.HUMIDITY_SCREENSHOTS;
const pageUrl = pathToFileURL(path.join(pageDir, 'index.html')).href;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'humidity-page-test-'));
fs.mkdirSync(screenshots, {recursive: true});

// The window's tab order, as the form's layout stores it.
const kTabOrder = ['GanTEdit', 'ShiTEdit', 'Button1', 'ganBHEdit', 'Button2', 'shiBHEdit', 'Button3', 'ChaEdit',
    'Button4', 'ShuiEdit', 'XishuEdit', 'QiyaEdit', 'Button5', 'rhumoEdit'];
const kInputs = ['GanTEdit', 'ShiTEdit', 'XishuEdit', 'QiyaEdit'];
const kResults = ['ganBHEdit', 'shiBHEdit', 'ChaEdit', 'ShuiEdit', 'rhumoEdit'];
const kNumber = /^-?\d+([.,]\d+)?(E-?\d+)?$/;

function cli(args, input) {
    const run = spawnSync(linuxCli, args, {input: input, maxBuffer: 1 << 30});
    return {status: run.status, stdout: run.stdout, stderr: run.stderr.toString()};
}

// The five cells humidity-cli gives for each line of four texts.
function cliCells(rows, separator) {
    const run = cli(['batch', '--separator', separator], rows.map((row) => row.join('\t') + '\n').join(''));
    return run.stdout.toString().split('\n').slice(0, rows.length).map((line) => line.split('\t'));
}

// A page with the network off, which must ask for nothing but its own files.
async function open(browser, viewport, url = pageUrl, online = false) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    page.requested = [];
    page.errors = [];
    page.on('request', (request) => page.requested.push(request.url()));
    page.on('pageerror', (error) => page.errors.push(error.message));
    if (!online)
        await page.setOfflineMode(true);
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    return page;
}

const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve)));
const values = (page, ids) => page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), ids);
const activeId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const dialogOpen = (page) => page.evaluate(() => document.getElementById('message-box').open);

async function setInputs(page, texts) {
    await page.evaluate((ids, texts) => ids.forEach((id, i) => {
        document.getElementById(id).value = texts[i];
    }), kInputs, texts);
}

// Clicks a button; a result goes to its field, anything else into the
// dialog with every result left as it was. Returns what showed.
async function press(page, button, closeWith = 'Enter') {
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

function assertCell(shown, cell, what) {
    if (kNumber.test(cell)) {
        assert.equal(shown.result, cell, what);
    } else {
        assert.equal(shown.message, cell, what);
        assert.equal(shown.stop, /floating point/i.test(cell), what + ': the stop icon is for faults alone');
    }
}

async function axeViolations(page) {
    if (!await page.evaluate(() => typeof axe !== 'undefined'))
        await page.addScriptTag({content: axeSource()});
    const result = await page.evaluate(() => axe.run(document));
    return result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
}

async function screenshot(page, name) {
    await page.screenshot({path: path.join(screenshots, name + '.png'), fullPage: true});
}

// The page's options for a file, and the same as humidity-cli's arguments.
// Column options name the column as the header has it.
function cliArguments(file, o) {
    const args = ['csv', file, '--dry', o.dry, '--wet', o.wet, '--separator', o.separator];
    if (o.coefficient) args.push('--coefficient', o.coefficient);
    if (o.coefficientValue) args.push('--coefficient-value', o.coefficientValue);
    if (o.pressure) args.push('--pressure', o.pressure);
    if (o.pressureValue) args.push('--pressure-value', o.pressureValue);
    if (o.pressureUnit) args.push('--pressure-unit', o.pressureUnit);
    if (o.encoding) args.push('--encoding', o.encoding);
    if (o.delimiter) args.push('--delimiter', o.delimiter === '\t' ? 'tab' : o.delimiter);
    if (o.skipLines) args.push('--skip-lines', String(o.skipLines));
    if (o.skipAfterHeader) args.push('--skip-after-header', String(o.skipAfterHeader));
    if (o.dewPoint) args.push('--dew-point');
    if (o.check) args.push('--check');
    if (o.wetBulb) args.push('--wet-bulb', o.wetBulb);
    if (o.iceColumn) args.push('--ice-column', o.iceColumn);
    if (o.quantities) args.push('--quantities', o.quantities);
    return args;
}

async function typeInto(page, id, text) {
    await page.evaluate((id, text) => {
        const input = document.getElementById(id);
        input.hidden = false;
        input.value = text;
        input.dispatchEvent(new Event('change'));
    }, id, text);
}

// Chooses the file in the page with the options, converts it and returns
// the bytes downloaded, or the page's message where it could not.
async function convertInPage(page, downloads, file, o) {
    await chooseOption(page, 'encoding', o.encoding === 'GB18030' || o.encoding === 'UTF-16' ? o.encoding : o.encoding ? 'other' : '');
    if (o.encoding && o.encoding !== 'GB18030' && o.encoding !== 'UTF-16')
        await typeInto(page, 'encoding-name', o.encoding);
    await chooseOption(page, 'delimiter', o.delimiter || '');
    await typeInto(page, 'skip-lines', String(o.skipLines || 0));
    await typeInto(page, 'skip-after-header', String(o.skipAfterHeader || 0));
    await chooseOption(page, 'decimal-separator', o.separator);
    await page.evaluate(() => {
        document.getElementById('status').textContent = '';
    });
    const chooser = await page.$('#file');
    await chooser.uploadFile(file);
    // Once the header row is read, the status names the file.
    await page.waitForFunction((name) => {
        const status = document.getElementById('status');
        return status.textContent.startsWith(name + ': ') || status.classList.contains('error');
    }, {}, path.basename(file));
    const columnsError = await page.evaluate(() => document.getElementById('columns').hidden &&
        document.getElementById('status').textContent);
    if (columnsError)
        return {error: columnsError};
    await chooseOption(page, 'dry', o.dry);
    await chooseOption(page, 'wet', o.wet);
    await chooseOption(page, 'coefficient', o.coefficient || 'The value given');
    await chooseOption(page, 'pressure', o.pressure || 'The value given');
    await typeInto(page, 'coefficient-value', o.coefficientValue || '');
    await typeInto(page, 'pressure-value', o.pressureValue || '');
    await chooseOption(page, 'pressure-unit', o.pressureUnit || 'kPa');
    await chooseOption(page, 'wick', o.iceColumn ? 'As column “' + o.iceColumn + '” says' : o.wetBulb || 'water');
    await page.evaluate((dewPoint, check, quantities) => {
        document.getElementById('dew-point').checked = dewPoint;
        document.getElementById('check').checked = check;
        for (const box of document.querySelectorAll('.quantity'))
            box.checked = quantities.includes(box.id);
    }, Boolean(o.dewPoint), Boolean(o.check), (o.quantities || '').split(','));
    const download = downloads.next();
    await page.click('#convert');
    await page.waitForFunction(() => {
        const status = document.getElementById('status');
        return status.classList.contains('error') || / bytes, /.test(status.textContent);
    });
    const error = await page.evaluate(() => document.getElementById('status').classList.contains('error') &&
        document.getElementById('status').textContent);
    if (error)
        return {error: error};
    return {bytes: await download};
}

// Downloads as the browser saves them, one after another.
async function downloadsOf(browser) {
    const dir = fs.mkdtempSync(path.join(work, 'downloads-'));
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
    return {
        next() {
            return new Promise((resolve, reject) => {
                const progress = (event) => {
                    if (event.state === 'completed') {
                        session.off('Browser.downloadProgress', progress);
                        resolve(fs.readFileSync(path.join(dir, event.guid)));
                    } else if (event.state === 'canceled') {
                        session.off('Browser.downloadProgress', progress);
                        reject(new Error('download canceled'));
                    }
                };
                session.on('Browser.downloadProgress', progress);
            });
        },
    };
}

// Readings as loggers and people write them, and texts no reading should
// hold: quotes around delimiters and line breaks, CR LF and blank lines,
// numbers beyond every range, Chinese and emoji, rows too short and long.
function hostileCsv(rows) {
    let seed = 20261215;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const nasty = ['1e309', '-1e309', 'x', '', ' ', '22,5', '2.5e-3', '  7  ', '1e-400', '+.5', '-.', '.', '1E4',
        '0x10', '9999999999999999999999', '-273.15', '-250', '1.7976931348623157e308', '1.19e4932', '2e4932',
        '4.9e-324', '1e-320', '-0', '"quoted"', '"a, b"', '"line\nbreak"', '湿', '💧', '"say ""hi"""'];
    const pick = (list) => list[Math.floor(random() * list.length)];
    const quote = (text) => text.startsWith('"') ? text : /[,\n"]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
    const lines = ['station,dry,wet,A,P,note'];
    for (let i = 0; i < rows; ++i) {
        const t = (random() * 90 - 40).toFixed(Math.floor(random() * 7));
        let fields = ['S' + (i % 17), t, (t - random() * 12).toFixed(Math.floor(random() * 7)),
            random() < 0.9 ? '0.662' : random().toFixed(4), (60 + random() * 50).toFixed(Math.floor(random() * 4)),
            random() < 0.1 ? pick(nasty) : 'ok'];
        for (const at of [1, 2, 4])
            if (random() < 0.04)
                fields[at] = pick(nasty);
        fields = fields.map(quote);
        if (random() < 0.005)
            fields.push('extra');
        if (random() < 0.005)
            fields.pop();
        lines.push(fields.join(',') + (random() < 0.01 ? '\r' : '') + (random() < 0.003 ? '\n' : ''));
    }
    return lines.join('\n') + '\n';
}

describe('the calculator', () => {
    let browser, page;
    before(async () => {
        browser = await launch();
        page = await open(browser, {width: 1024, height: 720});
    });
    after(() => browser.close());

    test('the five buttons give humidity-cli\'s cells; a message or fault leaves every result', async () => {
        const rows = [
            ['22', '16', '0.662', '100'], ['x', '16', '0.662', '100'], ['22', '', '0.662', '100'],
            ['22', '16', 'a', '100'], ['22', '16', '0.662', 'P'], ['1e309', '16', '0.662', '100'],
            ['-300', '-300', '0.662', '100'], ['4.9e-324', '1e-320', '0.662', '100'], ['1e4', '16', '0.662', '1e300'],
            ['  35.5  ', '+20', '.5', '1e2'], ['22,5', '16', '0.662', '100'],
        ];
        const cells = cliCells(rows, '.');
        let messages = 0;
        for (const [r, row] of rows.entries()) {
            await setInputs(page, row);
            for (let button = 1; button <= 5; ++button) {
                const shown = await press(page, button, button % 2 ? 'Enter' : 'Escape');
                assertCell(shown, cells[r][button - 1], row.join(' | ') + ', Button' + button);
                messages += shown.message !== undefined;
            }
        }
        assert.ok(messages >= 15, 'the rows reach the messages and faults');
        assert.deepEqual(page.errors, []);
    });

    test('typing, Tab and Enter work it in the window\'s tab order', async () => {
        const fresh = await open(browser, {width: 1024, height: 720});
        assert.equal(await activeId(fresh), 'GanTEdit', 'the dry bulb has the focus at start');
        await fresh.keyboard.type('25');
        const order = [await activeId(fresh)];
        for (let i = 1; i < kTabOrder.length; ++i) {
            await fresh.keyboard.press('Tab');
            order.push(await activeId(fresh));
        }
        assert.deepEqual(order, kTabOrder);
        for (let i = 0; i < 11; ++i)
            await fresh.keyboard.down('Shift'), await fresh.keyboard.press('Tab'), await fresh.keyboard.up('Shift');
        assert.equal(await activeId(fresh), 'Button1');
        await fresh.keyboard.press('Enter');
        await fresh.keyboard.press('ArrowRight');
        assert.equal(await activeId(fresh), 'ganBHEdit', 'the arrow keys move along the tab order from a button');
        await fresh.keyboard.press('Tab');
        assert.equal(await activeId(fresh), 'Button2');
        await fresh.keyboard.press(' ');
        await settled(fresh);
        const [cells] = cliCells([['25', '16', '0.662', '100']], '.');
        assert.deepEqual(await values(fresh, ['GanTEdit', 'ganBHEdit', 'shiBHEdit']), ['25', cells[0], cells[1]]);
        // A message by the keyboard: Enter opens it from the button, Enter
        // closes it and the focus is back on the button.
        await fresh.focus('#XishuEdit');
        await fresh.keyboard.press('End');
        await fresh.keyboard.type('x');
        await fresh.focus('#Button4');
        await fresh.keyboard.press('Enter');
        await settled(fresh);
        assert.equal(await dialogOpen(fresh), true);
        assert.equal(await activeId(fresh), 'message-ok');
        await fresh.keyboard.press('Enter');
        await settled(fresh);
        assert.equal(await dialogOpen(fresh), false);
        assert.equal(await activeId(fresh), 'Button4');
        assert.equal((await values(fresh, ['ShuiEdit']))[0], '', 'the refused coefficient left the result empty');
        // A long result shows its head, and can be selected and copied whole.
        await setInputs(fresh, ['25', '16', '0.662', '1e300']);
        await fresh.click('#Button4');
        await settled(fresh);
        const result = await fresh.evaluate(() => {
            const field = document.getElementById('ShuiEdit');
            const shown = {value: field.value, title: field.title, scroll: field.scrollLeft};
            field.focus();
            field.select();
            shown.selected = field.value.slice(field.selectionStart, field.selectionEnd);
            return shown;
        });
        assert.equal(result.value, cliCells([['25', '16', '0.662', '1e300']], '.')[0][3]);
        assert.deepEqual([result.title, result.selected, result.scroll], [result.value, result.value, 0]);
        await screenshot(fresh, 'desktop-keyboard');
        await fresh.close();
    });

    test('axe-core finds nothing on the page and on an open dialog', async () => {
        await setInputs(page, ['22', '16', '0.662', '100']);
        for (let button = 1; button <= 5; ++button)
            await press(page, button);
        assert.deepEqual(await axeViolations(page), []);
        await setInputs(page, ['1e309', '16', '0.662', '100']);
        await page.click('#Button1');
        await settled(page);
        assert.equal(await dialogOpen(page), true);
        await screenshot(page, 'desktop-fault-dialog');
        assert.deepEqual(await axeViolations(page), []);
        await page.keyboard.press('Escape');
    });
});

describe('a comma locale', () => {
    test('reads "22,5" and writes commas, as the window with such regional settings', async () => {
        const browser = await launch(['--lang=de-DE', '--accept-lang=de-DE']);
        try {
            const page = await open(browser, {width: 1024, height: 720});
            assert.equal(await page.evaluate(() => navigator.language), 'de-DE');
            const rows = [['22,5', '16', '0,662', '100'], ['22', '16', '0.662', '100'], ['1,5e1', '1,0', ',5', '99,9']];
            const cells = cliCells(rows, ',');
            for (const [r, row] of rows.entries()) {
                await setInputs(page, row);
                for (let button = 1; button <= 5; ++button)
                    assertCell(await press(page, button), cells[r][button - 1], row.join(' | ') + ', Button' + button);
            }
            assert.match(cells[0][0], /,/);
        } finally {
            await browser.close();
        }
    });
});

describe('files', () => {
    let browser, page, downloads;
    before(async () => {
        browser = await launch();
        page = await open(browser, {width: 1024, height: 900});
        downloads = await downloadsOf(browser);
    });
    after(() => browser.close());

    const sameAsCli = async (file, options) => {
        const expected = cli(cliArguments(file, options));
        const got = await convertInPage(page, downloads, file, options);
        assert.equal(got.error, undefined, 'the page converted ' + file);
        assert.ok(expected.status <= 1, 'humidity-cli converted ' + file);
        assert.ok(got.bytes.equals(expected.stdout), 'the page\'s bytes for ' + path.basename(file) +
            ' differ from humidity-cli ' + cliArguments(file, options).join(' '));
    };

    test('every example comes back as humidity-cli csv writes it', async () => {
        // A file chosen again right after itself changes nothing in the
        // page, so a file's cases are apart.
        const cases = [
            // An ice bulb for every reading, whose cells that need a
            // coefficient say that it must be given.
            ['winter-export.csv', {dry: 'Dry bulb', wet: 'Wet bulb', wetBulb: 'ice', pressure: 'Pressure',
                pressureUnit: 'hPa', separator: '.', quantities: 'U_ice'}],
            ['readings.tsv', {dry: '22', wet: '16', coefficient: '0.662', pressure: '100', separator: '.', check: true}],
            ['logger-export.csv', {dry: 'Dry bulb', wet: 'Wet bulb', pressure: 'Pressure', separator: ',', dewPoint: true}],
            ['meter-export.txt', {dry: 'Temp', wet: 'WetBulb', pressure: 'Pressure', pressureUnit: 'hPa', separator: '.',
                delimiter: 'whitespace', skipAfterHeader: 2}],
            ['gb18030-export.csv', {dry: '干球温度', wet: '湿球温度', pressure: '气压', pressureUnit: 'hPa', separator: '.',
                encoding: 'GB18030'}],
            ['unicode-text.txt', {dry: 'Dry bulb', wet: 'Wet bulb', pressure: 'Pressure', separator: '.'}],
            ['logger-export.csv', {dry: 'Dry bulb', wet: 'Wet bulb', pressureValue: '101,3', coefficientValue: '0,7',
                separator: ',', delimiter: ';', check: true, dewPoint: true}],
            // The first row taken for the header: its texts name the columns.
            ['gb18030-export.csv', {dry: '28.4', wet: '24.1', pressure: '1006', pressureUnit: 'Pa', separator: '.',
                encoding: 'GB18030', skipLines: 1}],
            // A frozen wick recorded for each reading.
            ['winter-export.csv', {dry: 'Dry bulb', wet: 'Wet bulb', iceColumn: 'Wick frozen', coefficient: 'A',
                pressure: 'Pressure', pressureUnit: 'hPa', separator: '.', dewPoint: true,
                quantities: 'frost_point,mixing_ratio,specific_humidity,absolute_humidity,U_ice'}],
        ];
        const covered = new Set(cases.map(([name]) => name));
        // Every logged file of the examples' folder (its folders hold other programs' examples).
        const files = fs.readdirSync(examples).filter((name) => fs.statSync(path.join(examples, name)).isFile());
        assert.deepEqual(files.filter((name) => !covered.has(name)), [], 'every example is converted');
        for (const [name, options] of cases)
            await sameAsCli(path.join(examples, name), options);
        // A last record whose closing quote is the file's last byte.
        const quotedLast = path.join(work, 'quoted-last.csv');
        fs.writeFileSync(quotedLast, 't,tw\n22,"16"');
        await sameAsCli(quotedLast, {dry: 't', wet: 'tw', separator: '.'});
    });

    test('60,000 hostile rows come back as humidity-cli csv writes them', async () => {
        const file = path.join(work, 'hostile.csv');
        fs.writeFileSync(file, hostileCsv(60000));
        await sameAsCli(file, {dry: 'dry', wet: 'wet', coefficient: 'A', pressure: 'P', separator: '.', dewPoint: true, check: true});
        const utf16 = path.join(work, 'hostile-utf16.csv');
        fs.writeFileSync(utf16, Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(hostileCsv(2000), 'utf16le')]));
        await sameAsCli(utf16, {dry: 'dry', wet: 'wet', pressure: 'P', separator: ',', encoding: 'UTF-16'});
        // Shown, with the rows that were not readings listed.
        const shown = await page.evaluate(() => ({
            status: document.getElementById('status').textContent,
            problems: document.getElementById('diagnostics').textContent,
        }));
        assert.match(shown.status, /hostile-utf16-humidity\.csv: \d+ bytes/);
        assert.match(shown.problems, /^line \d+: expected 6 fields, found [57]$/m);
        await screenshot(page, 'desktop-file-converted');
    });

    test('a file that cannot be read on gets humidity-cli\'s message in the page', async () => {
        // The same message, but that the page names its own controls where
        // the tool names an option.
        const cases = [
            ['unclosed.csv', 'dry,wet\n22,16\n21,"15\n20,14\n', 'unclosed.csv: the quote opened on line 3 is not closed at the end of the input'],
            ['latin1.csv', 'dry,wet\n22,16\n21,15 \xB0C\n', 'latin1.csv: line 3: not UTF-8 text; name its encoding, as in --encoding GB18030',
                'latin1.csv: line 3: not UTF-8 text; choose its encoding in the Encoding menu'],
            ['empty.csv', '', 'empty.csv has no header row'],
        ];
        for (const [name, text, message, inPage] of cases) {
            const file = path.join(work, name);
            fs.writeFileSync(file, Buffer.from(text, 'latin1'));
            const expected = cli(cliArguments(file, {dry: 'dry', wet: 'wet', separator: '.'}));
            assert.equal(expected.status, 2);
            assert.equal(expected.stderr, 'humidity-cli: ' + message.replace(name, file) + '\n');
            const got = await convertInPage(page, downloads, file, {dry: 'dry', wet: 'wet', separator: '.'});
            assert.equal(got.error, inPage || message);
            assert.doesNotMatch(got.error, /--/);
        }
        assert.deepEqual(await axeViolations(page), []);
    });

    test('nothing was asked of the network', () => {
        assert.deepEqual(page.requested.filter((url) => !/^(file|data|blob):/.test(url)), []);
        assert.deepEqual(page.errors, []);
    });
});

describe('a phone', () => {
    test('360 × 740: nothing scrolls sideways, every control is inside and can be tapped', async () => {
        const browser = await launch();
        try {
            const page = await open(browser, {width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
            for (let button = 1; button <= 5; ++button)
                await page.click('#Button' + button);
            await settled(page);
            await screenshot(page, 'phone-defaults');
            const file = await page.$('#file');
            await file.uploadFile(path.join(examples, 'logger-export.csv'));
            await page.waitForFunction(() => !document.getElementById('columns').hidden);
            const layout = await page.evaluate(() => {
                const controls = Array.from(document.querySelectorAll(
                    'input:not([type=file]):not([type=checkbox]), button, select, .file-button, .checks label, a[href]'))
                    .filter((control) => control.checkVisibility() && !control.closest('dialog'));
                return {
                    scrollWidth: document.documentElement.scrollWidth,
                    inputModes: Array.from(document.querySelectorAll('.input')).map((input) => input.inputMode),
                    outside: controls.map((control) => {
                        const r = control.getBoundingClientRect();
                        return {id: control.id || control.textContent.trim(), left: r.left, right: r.right, width: r.width, height: r.height};
                    }).filter((r) => r.left < 0 || r.right > innerWidth || r.height < 40 || r.width < 40),
                    count: controls.length,
                };
            });
            assert.ok(layout.scrollWidth <= 360, 'the page is ' + layout.scrollWidth + ' pixels wide');
            assert.deepEqual(layout.outside, []);
            assert.ok(layout.count >= 20);
            assert.deepEqual(layout.inputModes, ['decimal', 'decimal', 'decimal', 'decimal']);
            assert.deepEqual(await axeViolations(page), []);
            await screenshot(page, 'phone-file-chosen');
            // Dark, as the system asks: still nothing axe-core finds.
            await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
            assert.deepEqual(await axeViolations(page), []);
            await page.screenshot({path: path.join(screenshots, 'phone-dark.png')});
            await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
            await setInputs(page, ['22', '', '0.662', '100']);
            await page.click('#Button2');
            await settled(page);
            assert.equal(await dialogOpen(page), true);
            await page.screenshot({path: path.join(screenshots, 'phone-message-dialog.png')});
            assert.deepEqual(await axeViolations(page), []);
        } finally {
            await browser.close();
        }
    });
});

describe('served over http', () => {
    test('the service worker keeps the page and its worker going with no network', async () => {
        const types = {'.html': 'text/html', '.js': 'text/javascript', '.png': 'image/png'};
        const server = http.createServer((request, response) => {
            const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/\/$/, '/index.html');
            const file = path.join(pageDir, path.normalize(name));
            if (!file.startsWith(pageDir) || !fs.existsSync(file)) {
                response.writeHead(404);
                return response.end();
            }
            response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
            fs.createReadStream(file).pipe(response);
        });
        await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
        const browser = await launch();
        try {
            const url = 'http://127.0.0.1:' + server.address().port + '/';
            const page = await open(browser, {width: 1024, height: 720}, url, true);
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
            server.close();
            await page.setOfflineMode(true);
            await page.reload();
            await page.waitForSelector('html[data-ready]');
            await page.click('#Button5');
            await settled(page);
            assert.equal((await values(page, ['rhumoEdit']))[0], cliCells([['22', '16', '0.662', '100']], '.')[0][4]);
            const downloads = await downloadsOf(browser);
            const file = path.join(examples, 'logger-export.csv');
            const options = {dry: 'Dry bulb', wet: 'Wet bulb', pressure: 'Pressure', separator: ','};
            const got = await convertInPage(page, downloads, file, options);
            assert.ok(got.bytes && got.bytes.equals(cli(cliArguments(file, options)).stdout));
        } finally {
            await browser.close();
            server.close();
        }
    });
});

after(() => fs.rmSync(work, {recursive: true, force: true}));
