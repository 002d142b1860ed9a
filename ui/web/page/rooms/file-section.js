// The file section: a logged file chosen or dropped, its header's columns
// shown for the options of its conversion, the conversion in the worker and
// the download.

// Logged readings: the file chosen, the names of its header's columns, the
// file they were read from, and the latest reading of the header.
const logged = {file: null, names: [], columnsOf: null, header: Promise.resolve(false), headerReads: 0, converting: false};

function say(text, error) {
    const status = byId('status');
    status.textContent = text;
    status.classList.toggle('error', Boolean(error));
}

async function readingOptions(ready, separator) {
    const humidity = await ready;
    const named = byId('encoding').value;
    const encoding = named === 'other' ? byId('encoding-name').value.trim() : named || null;
    if (encoding && !humidity.ccall('humidity_encoding_usable', 'number', ['string'], [encoding]))
        throw new Error(said.notUsable(encoding));
    return {
        'encoding': encoding,
        'delimiter': byId('delimiter').value,
        'skip-lines': Math.max(0, Math.floor(Number(byId('skip-lines').value) || 0)),
        'skip-after-header': Math.max(0, Math.floor(Number(byId('skip-after-header').value) || 0)),
        'separator': byId('decimal-separator').value || separator,
    };
}

// A column's name, or null where its select says a value is given.
const columnName = (select) => select.value === '' ? null : logged.names[Number(select.value)];

// The options of a conversion, or an error that says which control to mend.
async function conversionOptions(ready, separator) {
    const reading = await readingOptions(ready, separator);
    const humidity = await ready;
    const trust = trustTexts('file');
    const problem = humidity.ccall('humidity_trust_problem', 'number', ['string', 'number', ...kTrustTypes],
        [reading['separator'], Number(byId('pressure-unit').value), ...trust]);
    const message = trustProblem('file', problem, reading['separator']);
    if (message)
        throw new Error(message);
    const flag = (on) => on ? '1' : '0';
    return Object.assign(reading, {
        'dry': columnName(byId('dry')),
        'wet': columnName(byId('wet')),
        'coefficient': columnName(byId('coefficient')),
        'coefficient-value': byId('coefficient-value').value || null,
        'pressure': columnName(byId('pressure')),
        'pressure-value': byId('pressure-value').value || null,
        'pressure-unit': byId('pressure-unit').value,
        'dew-point': flag(byId('dew-point').checked),
        'check': flag(byId('check').checked),
        'wet-bulb': byId('wick').value === 'ice' ? 'ice' : 'water',
        'ice-column': /^\d+$/.test(byId('wick').value) ? logged.names[Number(byId('wick').value)] : null,
        'quantities': [...document.querySelectorAll('.quantity:checked')].map((box) => box.id).join(','),
    }, Object.fromEntries(kTrustKeys.map((key, i) => [key, String(trust[i])])));
}

// Where a header of one column looks like another file option was wanted,
// which one, named as the page shows it.
function headerHint() {
    const shownName = (selector) => document.querySelector(selector).textContent;
    const names = logged.names;
    if (names.length !== 1)
        return '';
    if (names[0] === '')
        return said.blankHeader(shownName('label[for=skip-lines]'));
    if (byId('delimiter').value === '' && /\S {2,}\S/.test(names[0]))
        return said.aligned(shownName('label[for=delimiter]'), shownName('#delimiter option[value=whitespace]'));
    return '';
}

// The first column whose name looks like it, else the given default.
function guess(pattern, fallback) {
    const found = logged.names.findIndex((name) => pattern.test(name));
    return found >= 0 ? String(found) : fallback;
}

// What the column choices are: a column by its name, or the value an option
// stands for (a value given, water or ice).
const kColumnChoices = ['dry', 'wet', 'coefficient', 'pressure', 'wick'];
const columnChoices = () => new Map(kColumnChoices.map((id) => {
    const value = byId(id).value;
    return [id, /^\d+$/.test(value) ? {column: logged.names[Number(value)]} : {value: value}];
}));

// A choice made before, where the columns now shown still have it.
function keptChoice(was) {
    if (!was)
        return null;
    if (was.column === undefined)
        return was.value;
    const at = logged.names.indexOf(was.column);
    return at >= 0 ? String(at) : null;
}

// A select of the columns, led by the value given where it may take one.
function fillColumnSelect(select) {
    const valueGiven = select.classList.contains('column-or-value');
    select.replaceChildren(...(valueGiven ? [new Option(said.valueGiven, '')] : []),
        ...logged.names.map((name, index) => new Option(name === '' ? said.unnamed(index + 1) : name, String(index))));
}

// Water or ice for every reading, or as a column that records the wick says
// for each.
function fillWickSelect() {
    byId('wick').replaceChildren(new Option(said.water, 'water'), new Option(said.ice, 'ice'),
        ...logged.names.map((name, index) => new Option(said.asColumn(name, index + 1), String(index))));
}

function showValueFields() {
    byId('coefficient-value').hidden = byId('coefficient').value !== '';
    byId('pressure-value').hidden = byId('pressure').value !== '';
    const type = byId('file-psychrometer');
    byId('ice-coefficient').hidden = byId('wick').value === 'water' || byId('coefficient').value !== '' ||
        byId('coefficient-value').value.trim() !== '' || (type.value !== '' && !noCoefficientOverIce(type));
}

// The column choices and the options that go with them, shown or not.
function showFileOptions(shown) {
    byId('columns').hidden = !shown;
    byId('file-trust').hidden = !shown;
    byId('convert').disabled = !shown;
}

// The header's columns in the selects: a column chosen before is kept where
// it is still there and keep says so, else the columns are guessed from
// their names.
function showColumns(names, keep) {
    const before = keep ? columnChoices() : new Map();
    logged.names = names;
    ['dry', 'wet', 'coefficient', 'pressure'].map(byId).forEach(fillColumnSelect);
    fillWickSelect();
    const guessed = {
        dry: guess(/dry|干球|^t$|temp/i, '0'),
        wet: guess(/wet|湿球|^tw$/i, String(Math.min(1, names.length - 1))),
        coefficient: guess(/coef|系数|^a$/i, ''),
        pressure: guess(/press|气压|^p$/i, ''),
        wick: guess(/frozen|wick|^ice|冰/i, 'water'),
    };
    for (const id of kColumnChoices) {
        const kept = keptChoice(before.get(id));
        byId(id).value = kept !== null ? kept : guessed[id];
    }
    logged.columnsOf = logged.file;
    showFileOptions(true);
    showValueFields();
}

// Reads the header row again. Its promise, of whether its columns show, is
// the latest reading's: a conversion waits for it, since a file option's
// field gives its change as the press on Convert takes the focus, and that
// click converts with the columns the option gives. The columns stay as
// they were meanwhile, so that nothing moves under the pointer.
function readColumns(ready, separator, worker) {
    if (!logged.file)
        return;
    const file = logged.file;
    const read = ++logged.headerReads;
    const keep = logged.columnsOf === file;
    logged.header = (async () => {
        let answer;
        try {
            const options = await readingOptions(ready, separator);
            say(said.reading(file.name));
            answer = await worker.ask({type: 'columns', file: file, options: options});
        } catch (error) {
            answer = {type: 'failed', error: error.message};
        }
        if (read !== logged.headerReads)
            return logged.header;
        if (answer.type === 'cancelled')
            return false;
        if (answer.error) {
            showFileOptions(false);
            say(answer.error, true);
            return false;
        }
        showColumns(answer.names, keep);
        say(said.columns(file.name, logged.names.length) + headerHint());
        return true;
    })();
}

// A control that is disabled or hidden with the focus on it drops the focus
// to the page: it goes from Convert to Cancel and back instead.
function running(on) {
    const [from, to] = on ? [byId('convert'), byId('cancel')] : [byId('cancel'), byId('convert')];
    const focused = document.activeElement === from;
    logged.converting = on;
    byId('progress').hidden = !on;
    byId('cancel').hidden = !on;
    byId('convert').disabled = on;
    byId('reading-options').disabled = on;
    byId('columns').disabled = on;
    byId('file-trust').disabled = on;
    if (focused)
        to.focus();
}

const outputName = (name, suffix) => {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(0, dot) + suffix + name.slice(dot) : name + suffix;
};

function showDiagnostics(answer) {
    byId('diagnostics').textContent = answer.diagnostics.join('\n') +
        (answer.diagnosticCount > answer.diagnostics.length
            ? '\n' + said.moreLines(answer.diagnosticCount - answer.diagnostics.length) : '');
    byId('problems').hidden = answer.diagnosticCount === 0;
}

// Offers the blob under the name by the link; returns the name.
function offer(link, blob, name) {
    if (link.href)
        URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.hidden = false;
    return name;
}

function hideDownloads() {
    byId('download').hidden = true;
    byId('download-part').hidden = true;
}

// The conversion's answer in the page: the converted file saved, or the
// message, with the readings before the fault offered, not saved unasked.
function showConversion(file, answer) {
    if (answer.type === 'failed')
        return say(answer.error, true);
    showDiagnostics(answer);
    if (answer.status === 2) {
        if (answer.blob.size > 0) {
            const part = byId('download-part');
            offer(part, answer.blob, outputName(file.name, '-humidity-part'));
            part.textContent = said.part(answer.blob.size);
        }
        return say(answer.error, true);
    }
    const name = offer(byId('download'), answer.blob, outputName(file.name, '-humidity'));
    byId('download').click();
    say(said.converted(name, answer.blob.size, answer.status === 0));
}

async function convert(ready, separator, worker) {
    running(true);
    if (!await logged.header)
        return running(false);
    let options;
    try {
        options = await conversionOptions(ready, separator);
    } catch (error) {
        running(false);
        return say(error.message, true);
    }
    const file = logged.file;
    byId('progress').value = 0;
    hideDownloads();
    say(said.converting(file.name));
    const type = file.type || 'text/csv';
    const made = [];
    const answer = await worker.ask({type: 'convert', file: file, options: options}, (done) => {
        byId('progress').value = file.size ? done / file.size : 1;
    }, (blob) => made.push(blob));
    if (answer.type === 'cancelled')
        return;
    answer.blob = new Blob(made, {type: type});
    running(false);
    showConversion(file, answer);
}

function chooseFile(chosen, reread, worker) {
    if (!chosen)
        return;
    if (logged.converting) {
        worker.stop();
        running(false);
    }
    logged.file = chosen;
    byId('file-name').textContent = chosen.name;
    hideDownloads();
    byId('problems').hidden = true;
    showFileOptions(false);
    reread();
}

// A file chosen or dropped anywhere on the page.
function takeFiles(choose) {
    const fileInput = byId('file');
    fileInput.addEventListener('change', () => choose(fileInput.files[0]));
    const dropZone = byId('drop-zone');
    document.addEventListener('dragover', (event) => {
        event.preventDefault();
        dropZone.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => dropZone.classList.remove('dragging'));
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        dropZone.classList.remove('dragging');
        choose(event.dataTransfer.files[0]);
    });
}

// What an empty value field stands for: the psychrometer chosen, else the
// coefficient's default written with the separator the file's numbers are
// read with, as humidity-cli takes it; the station's pressure where an
// altitude is given, else the default pressure.
function showDefaults(separator) {
    const coefficient = byId('coefficient-value');
    coefficient.dataset.default = coefficient.dataset.default || coefficient.placeholder;
    coefficient.placeholder = byId('file-psychrometer').value ||
        coefficient.dataset.default.replace('.', byId('decimal-separator').value || separator);
    const pressure = byId('pressure-value');
    pressure.dataset.default = pressure.dataset.default || pressure.placeholder;
    pressure.placeholder = byId('file-altitude').value.trim() ? said.fromAltitude : pressure.dataset.default;
}

function startFileSection(ready, separator) {
    const worker = workerClient();
    const reread = () => readColumns(ready, separator(), worker);
    takeFiles((chosen) => chooseFile(chosen, reread, worker));
    byId('encoding').addEventListener('change', () => {
        byId('encoding-name').hidden = byId('encoding').value !== 'other';
        if (byId('encoding').value !== 'other')
            reread();
    });
    for (const id of ['encoding-name', 'delimiter', 'skip-lines'])
        byId(id).addEventListener('change', reread);
    for (const id of ['coefficient', 'pressure', 'wick', 'file-psychrometer'])
        byId(id).addEventListener('change', showValueFields);
    byId('coefficient-value').addEventListener('input', showValueFields);
    for (const id of ['decimal-separator', 'file-psychrometer', 'file-altitude'])
        byId(id).addEventListener(id === 'file-altitude' ? 'input' : 'change', () => showDefaults(separator()));
    showDefaults(separator());
    byId('convert').addEventListener('click', () => convert(ready, separator(), worker));
    byId('cancel').addEventListener('click', () => {
        worker.stop();
        running(false);
        say(said.cancelled);
    });
}
