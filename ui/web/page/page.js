// The page at work: each of the calculator's buttons runs the window's
// command in the WebAssembly module (humidity.js), the panel beside it
// figures how far to trust its reading in the same module, and a logged
// file is converted in workers made from the same module, fed the file's
// stream piece by piece, so that no file is ever held whole.
'use strict';

// The worker, made from this function's source and the module's factory:
// a page opened from the file system may start a worker only from a blob.
// It answers each request by its id: 'columns' with the header row's names,
// 'convert' with reports of progress and the output blob by blob, then how
// it ended. While it converts, it reads the file and cuts it into blocks of
// whole records; helpers, workers made from the same script, one for each core
// the browser tells of, convert the blocks ('readings-open', 'readings',
// 'readings-close'), and it puts what they make back in the file's order.
// Where the browser starts no workers from a worker, it converts them itself.
function conversionWorker() {
    const ready = createHumidity({wasmBinary: moduleBytes()});
    const kMostDiagnostics = 200;
    // The worker that cuts the file into blocks and makes the blobs spends
    // about a third of the time the helpers spend in all: more helpers than
    // this would wait for it, and each holds a module's memory of its own.
    const kMostHelpers = 4;
    // The file's stream hands over pieces of megabytes: cut smaller, the
    // blocks of readings share out evenly among the helpers, and the last
    // ones leave little to wait for once the file has been read.
    const kPiece = 1 << 20;

    // A reading of the header alone takes no trust options.
    function open(humidity, name, options, handOut) {
        const trust = options.trust || [];
        return humidity.ccall('humidity_csv_open', 'number',
            ['string', 'string', 'string', 'string', 'string', 'string', 'string', 'string', 'number', 'number',
             'string', 'string', 'number', 'number', 'number', 'number', 'string', 'string', 'number',
             ...trust.map((text) => typeof text === 'number' ? 'number' : 'string')],
            [name, options.dry, options.wet, options.coefficientColumn, options.coefficientValue,
             options.pressureColumn, options.pressureValue, options.delimiter, options.skipLines,
             options.skipAfterHeader, options.encoding, options.separator, options.pressureUnit,
             options.dewPoint ? 1 : 0, options.check ? 1 : 0, options.iceBulb ? 1 : 0, options.iceColumn || null,
             options.quantities || '', handOut ? 1 : 0, ...trust]);
    }

    // Puts the bytes into the job's room for input; returns their size. The
    // room is made before the module's memory is looked at: making it may
    // grow that memory, which leaves every view of the old one, HEAPU8 read
    // before the call among them, detached.
    function putIn(humidity, job, bytes) {
        const room = humidity._humidity_csv_input(job, bytes.length);
        humidity.HEAPU8.set(bytes, room);
        return bytes.length;
    }

    // Hands a piece to the conversion.
    function put(humidity, job, bytes, atEnd) {
        return humidity._humidity_csv_feed(job, putIn(humidity, job, bytes), atEnd ? 1 : 0);
    }

    // Buffers that have come back for the next pieces to be copied into: a
    // fresh buffer for each piece costs more in the system's zeroing of its
    // memory than the copy into it. The smallest go once there are more than
    // `most`.
    function bufferPool(most) {
        const spares = []; // smallest first
        return {
            // The bytes of size at `at` in the module's memory, copied into a
            // spare buffer large enough where there is one, else a new one
            // with room for a somewhat longer piece next time.
            copy(humidity, at, size) {
                const spare = spares.findIndex((buffer) => buffer.byteLength >= size);
                const buffer = spare >= 0 ? spares.splice(spare, 1)[0] : new ArrayBuffer(Math.ceil(size * 1.25));
                const bytes = new Uint8Array(buffer, 0, size);
                bytes.set(humidity.HEAPU8.subarray(at, at + size));
                return bytes;
            },
            give(buffer) {
                if (!buffer)
                    return;
                const larger = spares.findIndex((spare) => spare.byteLength > buffer.byteLength);
                spares.splice(larger < 0 ? spares.length : larger, 0, buffer);
                if (spares.length > most)
                    spares.shift();
            },
            largest: () => spares.pop(),
        };
    }

    // The buffers blocks of readings go to the helpers in, and those their
    // output comes back in: as many as the blocks in flight take, since
    // output is copied into the batch (below) as it comes. Kept from one
    // conversion to the next, they spare it the system's zeroing of new
    // memory.
    const blockPool = bufferPool(2 * kMostHelpers + 2);
    const outputPool = bufferPool(2 * kMostHelpers + 2);

    // What the job has made and not yet been taken: its output, copied out
    // of the module's memory into a buffer of the pool (none for no output:
    // the reading worker's own job has none once the head is out), and its
    // messages.
    function taken(humidity, job, pool) {
        const size = humidity._humidity_csv_output_size(job);
        const bytes = size > 0 ? pool.copy(humidity, humidity._humidity_csv_output(job), size) : new Uint8Array(0);
        const lines = humidity.UTF8ToString(humidity._humidity_csv_diagnostics(job));
        humidity._humidity_csv_taken(job);
        return {bytes: bytes, lines: lines};
    }

    // Feeds the file's stream through the conversion in pieces of at most
    // kPiece bytes, awaiting afterPiece(bytes fed) after each, until the
    // conversion is over. Returns its status. The stream is read by the
    // reader that makes a buffer for each piece: one that reads into buffers
    // of ours (mode 'byob') took half the time, but Chromium 156 then at
    // times never answers a read when the next is asked at once and the
    // file has been sliced meanwhile, as its header's reading does, and the
    // conversion would wait forever.
    async function feed(humidity, job, file, afterPiece) {
        const reader = file.stream().getReader();
        let fed = 0, status = -1;
        let next = reader.read();
        while (status < 0) {
            const read = await next;
            // The next piece is read while this one converts.
            if (!read.done)
                next = reader.read();
            const bytes = read.done ? new Uint8Array(0) : read.value;
            for (let at = 0; status < 0 && (at < bytes.length || (read.done && at === 0)); at += kPiece) {
                const piece = bytes.subarray(at, at + kPiece);
                status = put(humidity, job, piece, read.done);
                fed += piece.length;
                await afterPiece(fed);
            }
        }
        reader.cancel().catch(() => {});
        return status;
    }

    // What a conversion makes goes to the page in blobs of a batch of pieces
    // each, for the page to join, so that memory stays bounded however large
    // the file; of the lines that were not readings, the first are kept and
    // all counted. A blob copies what it is made of into memory of its own,
    // and the browser's work for each blob made grows the more blobs a
    // conversion's output is cut into: the page once made one of each piece,
    // which took a core of its own, and a worker that made 96 MB in 48 MB
    // blobs took about 1.2 s of CPU in all, in 16 MB blobs about 1.9 s
    // (Chromium 156). The pieces are copied into a batch whose buffer is kept
    // from one conversion to the next, and their own buffers go back to the
    // pool at once: held until their blob was made, a batch's worth of them
    // made the helpers take new buffers in every conversion, 45 MB for 10^6
    // readings, and memory new to a process costs the system far more than a
    // copy into memory it has had before (0.15 s for 45 MB on a virtual
    // machine that copies it in a few milliseconds).
    const kBatch = 48 << 20;
    const kBatchRoom = 64 << 20; // a batch and the piece that takes it past kBatch
    let keptBatch = null;
    function output(id) {
        let batch = keptBatch, batchSize = 0;
        keptBatch = null;
        const diagnostics = [];
        let diagnosticCount = 0;
        let allResults = true;
        return {
            put(bytes, lines, all) {
                if (bytes.length > 0) {
                    if (batch && batchSize + bytes.length > batch.length)
                        this.send();
                    if (!batch || bytes.length > batch.length)
                        batch = new Uint8Array(Math.max(kBatchRoom, bytes.length));
                    batch.set(bytes, batchSize);
                    batchSize += bytes.length;
                    outputPool.give(bytes.buffer);
                    if (batchSize >= kBatch)
                        this.send();
                }
                if (lines) {
                    const each = lines.slice(0, -1).split('\n');
                    diagnosticCount += each.length;
                    diagnostics.push(...each.slice(0, Math.max(0, kMostDiagnostics - diagnostics.length)));
                }
                allResults = allResults && all;
            },
            // The job's own output and messages.
            take(humidity, job) {
                const made = taken(humidity, job, outputPool);
                this.put(made.bytes, made.lines, true);
            },
            // The batch to the page.
            send() {
                if (batchSize > 0)
                    postMessage({type: 'output', id: id, blob: new Blob([batch.subarray(0, batchSize)])});
                batchSize = 0;
            },
            // The last batch to the page, its buffer kept for the next
            // conversion.
            end() {
                this.send();
                keptBatch = batch;
            },
            made: () => ({diagnostics: diagnostics, diagnosticCount: diagnosticCount, allResults: allResults}),
        };
    }

    // The helpers, started with the first request, so that they have loaded
    // the module by the time a conversion needs them.
    let helpers = null;
    let helperAnswered = () => {};
    function startHelpers() {
        if (helpers)
            return helpers;
        helpers = [];
        if (typeof Worker !== 'function')
            return helpers;
        const count = Math.max(1, Math.min(navigator.hardwareConcurrency || 1, kMostHelpers));
        // A page opened from the file system has an origin of its own that no
        // other blob, this worker's among them, shares.
        const source = URL.createObjectURL(new Blob([conversionWorkerSource()], {type: 'text/javascript'}));
        const team = Array.from({length: count}, () => {
            const helper = {worker: new Worker(source), waiting: 0};
            helper.worker.onmessage = (event) => {
                --helper.waiting;
                helperAnswered(event.data);
            };
            // A helper that has stopped answers nothing more: the conversion
            // on fails rather than waiting for it, and the next ones are
            // converted here, as where there are no helpers, since helpers
            // started again would likely stop again (out of memory, say).
            helper.worker.onerror = (event) => {
                event.preventDefault();
                for (const each of team)
                    each.worker.terminate();
                if (helpers === team)
                    helpers = [];
                helperAnswered({type: 'failed', error: 'A worker converting the file stopped: ' + event.message});
            };
            return helper;
        });
        helpers = team;
        return helpers;
    }

    // The readings a conversion hands out, sent to the helpers, the next block
    // to the helper with the fewest waiting; what they make is put out in
    // the file's order.
    function readingsSentOut(humidity, job, id, options, made) {
        const team = startHelpers();
        const converted = new Map(); // by each block's place in the file
        let opened = false, sent = 0, putOut = 0;
        let failure = null, woken = () => {};
        helperAnswered = (answer) => {
            if (answer.returned) {
                blockPool.give(answer.returned.block);
                outputPool.give(answer.returned.spare);
            }
            // A conversion that failed may leave blocks with the helpers,
            // which answer after the next has begun; a helper that stopped
            // stops whichever is on.
            if (answer.id !== id && answer.id !== undefined)
                return;
            if (answer.type === 'failed')
                failure = new Error(answer.error);
            else
                converted.set(answer.place, answer);
            woken();
        };
        function openHelpers() {
            const encoding = humidity.UTF8ToString(humidity._humidity_csv_head_encoding(job));
            const at = humidity._humidity_csv_head_records(job);
            const head = humidity.HEAPU8.slice(at, at + humidity._humidity_csv_head_size(job));
            for (const helper of team)
                helper.worker.postMessage({type: 'readings-open', id: id, options: options, head: head, encoding: encoding});
            opened = true;
        }
        return {
            send() {
                while (humidity._humidity_csv_next_readings(job)) {
                    if (!opened)
                        openHelpers();
                    const bytes = blockPool.copy(humidity, humidity._humidity_csv_readings_text(job),
                                                 humidity._humidity_csv_readings_size(job));
                    const line = humidity._humidity_csv_readings_line(job);
                    const helper = team.reduce((fewest, each) => each.waiting < fewest.waiting ? each : fewest);
                    // The helper copies the output into the largest buffer
                    // that has come back, where it is large enough.
                    const spare = outputPool.largest();
                    ++helper.waiting;
                    helper.worker.postMessage({type: 'readings', id: id, place: sent++, bytes: bytes, line: line, spare: spare},
                        spare ? [bytes.buffer, spare] : [bytes.buffer]);
                }
            },
            // Puts out the blocks converted, in order, until no more than
            // `most` are out with the helpers.
            async catchUp(most) {
                for (;;) {
                    if (failure)
                        throw failure;
                    for (let answer; (answer = converted.get(putOut)); ++putOut) {
                        converted.delete(putOut);
                        made.put(answer.output, answer.diagnostics, answer.allResults);
                    }
                    if (sent - putOut <= most)
                        return;
                    await new Promise((resolve) => { woken = resolve; });
                }
            },
            close() {
                if (opened)
                    for (const helper of team)
                        helper.worker.postMessage({type: 'readings-close', id: id});
            },
        };
    }

    // Reports how far the conversion has come, at most every 50 ms.
    function progressReports(id) {
        let last = 0;
        return (fed) => {
            const now = performance.now();
            if (now - last > 50) {
                last = now;
                postMessage({type: 'progress', id: id, done: fed});
            }
        };
    }

    // The header row's names, from the file's first pieces alone.
    async function columns(humidity, message) {
        startHelpers();
        const options = Object.assign({}, message.options, {dry: '', wet: ''});
        const job = open(humidity, message.file.name, options, false);
        const kHeaderPiece = 1 << 16;
        try {
            let status = -1;
            for (let at = 0; status < 0 && humidity._humidity_csv_column_count(job) === 0; at += kHeaderPiece) {
                const bytes = new Uint8Array(await message.file.slice(at, at + kHeaderPiece).arrayBuffer());
                status = put(humidity, job, bytes, at + kHeaderPiece >= message.file.size);
                humidity._humidity_csv_taken(job);
            }
            const names = [];
            for (let i = 0; i < humidity._humidity_csv_column_count(job); ++i)
                names.push(humidity.UTF8ToString(humidity._humidity_csv_column(job, i)));
            const error = names.length === 0 && status === 2 ? humidity.UTF8ToString(humidity._humidity_csv_error(job)) : '';
            postMessage({type: 'columns', id: message.id, names: names, error: error});
        } finally {
            humidity._humidity_csv_close(job);
        }
    }

    // The whole file converted, or as far as it could be read.
    async function convert(humidity, message) {
        const job = open(humidity, message.file.name, message.options, startHelpers().length > 0);
        const made = output(message.id);
        const readings = readingsSentOut(humidity, job, message.id, message.options, made);
        try {
            const report = progressReports(message.id);
            // As many blocks wait for each helper as keep it busy while the
            // next arrives.
            const inFlight = 2 * helpers.length;
            let status = await feed(humidity, job, message.file, async (fed) => {
                made.take(humidity, job);
                readings.send();
                await readings.catchUp(inFlight);
                report(fed);
            });
            await readings.catchUp(0);
            made.end();
            const result = made.made();
            if (status === 0 && !result.allResults)
                status = 1;
            postMessage(Object.assign({
                type: 'done', id: message.id, status: status,
                error: status === 2 ? humidity.UTF8ToString(humidity._humidity_csv_error(job)) : '',
            }, result));
        } finally {
            readings.close();
            humidity._humidity_csv_close(job);
        }
    }

    // A helper's conversions of readings, by the ids of the requests they
    // are for.
    const conversionsHelped = new Map();

    function helpOpen(humidity, message) {
        const job = open(humidity, '', message.options, false);
        humidity.ccall('humidity_csv_take_head', null, ['number', 'number', 'string'],
            [job, putIn(humidity, job, message.head), message.encoding]);
        conversionsHelped.set(message.id, job);
    }

    // A block converted, its output in the spare buffer it came with where
    // that is large enough, sent back with the buffers it came in.
    function helpConvert(humidity, message) {
        const job = conversionsHelped.get(message.id);
        const allResults = humidity._humidity_csv_convert_readings(job, putIn(humidity, job, message.bytes), message.line);
        const pool = bufferPool(1);
        pool.give(message.spare);
        const made = taken(humidity, job, pool);
        const returned = {block: message.bytes.buffer, spare: pool.largest()};
        postMessage({type: 'readings', id: message.id, place: message.place, output: made.bytes, diagnostics: made.lines,
                     allResults: allResults === 1, returned: returned},
                    [made.bytes.buffer, ...Object.values(returned).filter(Boolean)]);
    }

    function helpClose(humidity, message) {
        humidity._humidity_csv_close(conversionsHelped.get(message.id));
        conversionsHelped.delete(message.id);
    }

    const requests = {'columns': columns, 'convert': convert, 'readings-open': helpOpen, 'readings': helpConvert,
                      'readings-close': helpClose};
    onmessage = async (event) => {
        try {
            await requests[event.data.type](await ready, event.data);
        } catch (error) {
            postMessage({type: 'failed', id: event.data.id, error: String(error)});
        }
    };
}

// The WebAssembly module's bytes, from the base64 text its script holds:
// decoded by the browser where it can, which takes a millisecond, else
// through a string of bytes.
function moduleBytes() {
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(humidityModule);
    const text = atob(humidityModule);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
}

// The worker's script: its function, the module and its factory, and this
// function, for the worker to make its helpers from.
function conversionWorkerSource() {
    return '\'use strict\';var _scriptDir;var humidityModule=\'' + humidityModule + '\';var moduleBytes=' + moduleBytes +
        ';var createHumidity=' + createHumidity + ';var conversionWorkerSource=' + conversionWorkerSource +
        ';var conversionWorker=' + conversionWorker + ';conversionWorker();';
}

const byId = (id) => document.getElementById(id);

// The module is loaded once the page has been painted: its script is most
// of what the page loads, and the calculator shows meanwhile.
function loadModule() {
    return new Promise((loaded, failed) => {
        requestAnimationFrame(() => setTimeout(() => {
            const script = document.createElement('script');
            script.src = 'humidity.js';
            script.onload = () => loaded(createHumidity({wasmBinary: moduleBytes()}));
            script.onerror = failed;
            document.head.append(script);
        }));
    });
}

// The panel and the file section speak the reader's language: Chinese where
// the browser's languages name Chinese before English, else English. The
// calculator and its dialog keep the window's Chinese, and so do the
// calculator's messages wherever they show. The markup holds both languages
// of its fixed texts; these are the texts made as it runs.
const kSaid = {
    'en': {
        browserSeparator: (mark) => 'As the browser\'s language (' + mark + ')',
        reading: (name) => 'Reading the header row of ' + name + '…',
        columns: (name, count) => name + ': ' + count + (count === 1 ? ' column' : ' columns') +
            '. Choose the dry and wet bulb columns, then convert.',
        aligned: (delimiter, spaces) => ' Its name has runs of spaces: where the columns are aligned with spaces, ' +
            'choose “' + spaces + '” as the ' + delimiter + '.',
        blankHeader: (skipLines) => ' The header row is blank: where lines come before the header, count them in “' +
            skipLines + '”.',
        converting: (name) => 'Converting ' + name + '…',
        cancelled: 'Cancelled.',
        workerStopped: (why) => 'The worker converting the file stopped (' + why + '). Convert again to start afresh.',
        converted: (name, size, whole) => name + ': ' + size + ' bytes, ' + (whole
            ? 'every reading with its results.'
            : 'where some cells hold the calculator\'s message or a fault instead of a result.'),
        moreLines: (count) => '… and ' + count + ' lines more',
        part: (size) => 'Download the ' + size + ' bytes converted before it',
        notUsable: (name) => 'Not an encoding this browser converts: ' + name,
        valueGiven: 'The value given',
        unnamed: (number) => '(column ' + number + ', unnamed)',
        water: 'Water (a wet wick)',
        ice: 'Ice (a frozen wick)',
        asColumn: (name, number) => 'As column ' + (name === '' ? number + ' (unnamed)' : '“' + name + '”') + ' says',
        trustProblem: {
            uncertainty: (label, group, mark) => '“' + label + '” in “' + group + '” takes a number at or above zero, ' +
                'written with “' + mark + '”.',
            psychrometer: (label, group) => 'Choose one of the types in “' + label + '” in “' + group + '”.',
            altitude: (label, group, mark) => '“' + label + '” in “' + group + '” takes a number of metres, written ' +
                'with “' + mark + '”.',
            seaLevel: (label, group, mark) => '“' + label + '” in “' + group + '” takes a pressure above zero, ' +
                'written with “' + mark + '”.',
            seaLevelAlone: (label, group) => 'A sea-level pressure is brought down to the station\'s altitude: give ' +
                'it in “' + label + '” in “' + group + '”.',
        },
        noCoefficientOverIce: (none) => 'This type has no coefficient over ice: choose another, or “' + none +
            '” and type the coefficient.',
        noStandardAtmosphere: 'None: the standard atmosphere ends below this altitude.',
        fromAltitude: 'from the altitude',
    },
    'zh-CN': {
        browserSeparator: (mark) => '按浏览器的语言（' + mark + '）',
        reading: (name) => '正在读取 ' + name + ' 的标题行…',
        columns: (name, count) => name + '：' + count + ' 列。请选择干球温度和湿球温度的列，然后转换。',
        aligned: (delimiter, spaces) => '列名中有连续的空格：如果各列是用空格对齐的，请在“' + delimiter + '”中选择“' +
            spaces + '”。',
        blankHeader: (skipLines) => '标题行是空行：如果标题行之前还有别的行，请在“' + skipLines + '”中填写它们的行数。',
        converting: (name) => '正在转换 ' + name + '…',
        cancelled: '已取消。',
        workerStopped: (why) => '转换文件的工作线程已停止（' + why + '）。请再次转换，重新开始。',
        converted: (name, size, whole) => name + '：' + size + ' 字节，' + (whole
            ? '每条读数都有结果。'
            : '有些单元格里是计算器的提示或错误，而不是结果。'),
        moreLines: (count) => '……还有 ' + count + ' 行',
        part: (size) => '下载出错之前转换好的 ' + size + ' 字节',
        notUsable: (name) => '这个浏览器不能转换这种编码：' + name,
        valueGiven: '填写的值',
        unnamed: (number) => '（第 ' + number + ' 列，无名称）',
        water: '水（湿纱布）',
        ice: '冰（结冰的纱布）',
        asColumn: (name, number) => '按' + (name === '' ? '第 ' + number + ' 列（无名称）' : '“' + name + '”列') + '所记',
        trustProblem: {
            uncertainty: (label, group, mark) => '“' + group + '”中的“' + label + '”应填不小于零的数，小数点用“' +
                mark + '”。',
            psychrometer: (label, group) => '请在“' + group + '”的“' + label + '”中选择一种类型。',
            altitude: (label, group, mark) => '“' + group + '”中的“' + label + '”应填米数，小数点用“' + mark + '”。',
            seaLevel: (label, group, mark) => '“' + group + '”中的“' + label + '”应填大于零的气压，小数点用“' + mark +
                '”。',
            seaLevelAlone: (label, group) => '海平面气压要换算到测站的海拔：请在“' + group + '”中填写“' + label + '”。',
        },
        noCoefficientOverIce: (none) => '这种类型没有冰面系数：请换一种，或者选“' + none + '”并输入系数。',
        noStandardAtmosphere: '没有：标准大气到不了这个高度。',
        fromAltitude: '按海拔',
    },
};
let said = kSaid.en;

function readerLanguage() {
    for (const language of navigator.languages || [navigator.language]) {
        if (/^zh(-|$)/i.test(language))
            return 'zh-CN';
        if (/^en(-|$)/i.test(language))
            return 'en';
    }
    return 'en';
}

// The fixed texts in the reader's language; the English ones are kept aside
// the first time they are replaced.
function speakReaderLanguage() {
    const language = readerLanguage();
    said = kSaid[language];
    for (const section of document.querySelectorAll('.reader-language')) {
        section.lang = language;
        for (const element of section.querySelectorAll('[data-zh]')) {
            element.dataset.en = element.dataset.en || element.textContent;
            element.textContent = language === 'en' ? element.dataset.en : element.dataset.zh;
        }
        for (const element of section.querySelectorAll('[data-zh-label]')) {
            element.dataset.enLabel = element.dataset.enLabel || element.getAttribute('aria-label');
            element.setAttribute('aria-label', language === 'en' ? element.dataset.enLabel : element.dataset.zhLabel);
        }
    }
}

// The browser language's decimal separator, read as the window reads the
// regional settings'.
function readSeparator() {
    let decimal;
    try {
        decimal = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((part) => part.type === 'decimal');
    } catch (error) {
        decimal = null;
    }
    return decimal ? decimal.value : '.';
}

// The calculator.

const calculatorItems = (name) => Array.from(byId('Form1').querySelectorAll('[data-' + name + ']'))
    .sort((a, b) => a.dataset[name] - b.dataset[name]);

// A message or a fault's error box, modal, as the window shows it; closed,
// it gives the focus back to where it was.
function messageBox() {
    const box = byId('message-box');
    let opener = null;
    box.addEventListener('close', () => {
        if (opener && opener.isConnected)
            opener.focus();
        opener = null;
    });
    return (text, fault) => {
        byId('message-text').textContent = text;
        byId('stop-icon').hidden = !fault;
        box.setAttribute('role', fault ? 'alertdialog' : 'dialog');
        opener = document.activeElement;
        box.showModal();
        byId('message-ok').focus();
    };
}

// Where a result with an exponent is too long for its field, its head and
// the exponent show over the field, and the whole of it beside the field
// while it has the focus (a tap gives it); the field's own text, which is
// selected and copied, stays whole.
function showHead(result) {
    const head = result.nextElementSibling;
    const [, digits, exponent] = /^(.*?)(E[-+]?\d+)?$/.exec(result.value);
    head.hidden = !exponent || result.scrollWidth <= result.clientWidth;
    head.classList.toggle('whole', !head.hidden && document.activeElement === result);
    if (head.classList.contains('whole'))
        return void (head.textContent = result.value);
    for (let length = digits.length - 1; !head.hidden && length > 0; --length) {
        head.textContent = digits.slice(0, length) + '…' + exponent;
        if (head.scrollWidth <= head.clientWidth)
            break;
    }
}

function watchResultHeads(results) {
    const resized = new ResizeObserver((entries) => entries.forEach((entry) => showHead(entry.target)));
    for (const result of results) {
        resized.observe(result);
        result.addEventListener('focus', () => showHead(result));
        result.addEventListener('blur', () => showHead(result));
    }
    document.fonts.ready.then(() => results.forEach(showHead));
}

// The arrow keys move the focus from button to button, round the five; in a
// text field they move the caret.
function arrowsRoundButtons(client, buttons) {
    client.addEventListener('keydown', (event) => {
        const step = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1}[event.key];
        const at = buttons.indexOf(event.target);
        if (!step || at < 0)
            return;
        event.preventDefault();
        buttons[(at + step + buttons.length) % buttons.length].focus();
    });
}

// From the window's width up, a caption wider than the room before the next
// control has its letters set closer, by the window's own rule; the room ends
// where the next control's focus ring would reach (its outline and offset in
// style.css), so that the ring never covers a letter.
function fitCaptionsToTheirRoom(client) {
    const windowWide = window.matchMedia('(min-width: 441px)');
    const kFocusRingReach = 3;
    function fit() {
        for (const label of client.querySelectorAll('[data-room]')) {
            label.style.letterSpacing = '';
            const width = label.getBoundingClientRect().width;
            const room = Number(label.dataset.room) - kFocusRingReach;
            if (windowWide.matches && width > room)
                label.style.letterSpacing = -Math.ceil(10 * (width - room + 1) / label.textContent.length) / 10 + 'px';
        }
    }
    fit();
    windowWide.addEventListener('change', fit);
    document.fonts.ready.then(fit);
}

// Each button runs its command on the four input texts; its result goes to
// its field, anything else to the message box.
function startCalculator(ready, separator) {
    const client = byId('Form1');
    const inputs = calculatorItems('input');
    const results = calculatorItems('field');
    const showBox = messageBox();
    let click = null;
    async function run(button) {
        const humidity = await ready;
        click = click || humidity.cwrap('humidity_click', 'number', ['number', 'string', 'string', 'string', 'string', 'string']);
        const kind = click(Number(button.dataset.command), ...inputs.map((input) => input.value), separator());
        const text = humidity.UTF8ToString(humidity._humidity_click_text());
        if (kind !== 0)
            return showBox(text, kind === 2);
        // The head of a long result shows, the whole of it in the tooltip.
        const result = results[humidity._humidity_click_field()];
        result.value = text;
        result.title = text;
        result.setSelectionRange(0, 0);
        result.scrollLeft = 0;
        showHead(result);
    }
    client.addEventListener('click', (event) => {
        const button = event.target.closest('.button');
        if (button)
            run(button);
    });
    watchResultHeads(results);
    arrowsRoundButtons(client, calculatorItems('command'));
    fitCaptionsToTheirRoom(client);
    // The window starts with the dry bulb's text selected; a phone would
    // open its keyboard for that, so not where a finger points.
    if (!window.matchMedia('(pointer: coarse)').matches) {
        inputs[0].focus();
        inputs[0].select();
    }
}

// How far to trust readings: the controls of the panel and of the file
// section, their ids led by 'panel' and 'file'.

// The controls' texts in the order the module takes them: the dry bulb's,
// wet bulb's, coefficient's and pressure's uncertainties, whether the
// thermometers' are resolutions, the psychrometer, the altitude, the
// sea-level pressure (which the panel does not ask for).
function trustTexts(prefix) {
    const text = (id) => byId(prefix + '-' + id) ? byId(prefix + '-' + id).value.trim() : '';
    return [text('u-dry'), text('u-wet'), text('u-coefficient'), text('u-pressure'),
        text('thermometers') === 'r' ? 1 : 0, text('psychrometer'), text('altitude'), text('sea-level')];
}
const kTrustTypes = ['string', 'string', 'string', 'string', 'number', 'string', 'string', 'string'];

// The control each of the module's answers about the texts names, by its
// number, and what it says of it.
const kTrustProblems = [null, ['u-dry', 'uncertainty'], ['u-wet', 'uncertainty'], ['u-coefficient', 'uncertainty'],
    ['u-pressure', 'uncertainty'], ['psychrometer', 'psychrometer'], ['altitude', 'altitude'], ['sea-level', 'seaLevel'],
    ['altitude', 'seaLevelAlone']];

// Marks the control the module's answer names, and returns what to say of
// it, in the reader's language and with its label and group as shown; ''
// where the texts are taken.
function trustProblem(prefix, problem, mark) {
    for (const control of document.querySelectorAll('[id^="' + prefix + '-"][aria-invalid]'))
        control.removeAttribute('aria-invalid');
    if (!problem)
        return '';
    const [id, kind] = kTrustProblems[problem];
    const control = byId(prefix + '-' + id);
    control.setAttribute('aria-invalid', 'true');
    return said.trustProblem[kind](document.querySelector('label[for=' + control.id + ']').textContent,
        control.closest('fieldset').querySelector('legend').textContent, mark);
}

// Whether the psychrometer chosen has no coefficient over ice.
const noCoefficientOverIce = (select) => select.value !== '' && !('ice' in select.selectedOptions[0].dataset);

// A figure of the panel in its line, which shows where it has one: a
// result with its unit, the calculator's message in its Chinese, or the
// page's own note.
function showFigure(id, text, unit, kind) {
    const output = byId(id);
    output.textContent = kind === 'result' ? text + unit : text;
    if (kind === 'message')
        output.lang = 'zh-CN';
    else
        output.removeAttribute('lang');
    output.parentElement.hidden = !text;
}

// The panel beside the calculator: how far to trust the reading its four
// fields hold, figured by the module as they and the panel's controls
// change.
function startPanel(ready, separator) {
    const inputs = calculatorItems('input');
    let humidity = null;
    let figures = null;
    function update() {
        if (!humidity)
            return;
        const ice = byId('panel-ice').checked;
        const problem = figures(...inputs.map((input) => input.value), separator(), ...trustTexts('panel'), ice ? 1 : 0,
            byId('panel-use-altitude').checked ? 1 : 0, byId('panel-humidity').value.trim());
        const message = trustProblem('panel', problem, separator());
        byId('panel-problem').textContent = message;
        byId('panel-problem').hidden = !message;
        const text = (figure) => problem ? '' : humidity.UTF8ToString(humidity._humidity_panel_text(figure));
        const flags = problem ? 0 : humidity._humidity_panel_flags();
        const resultIf = (flag) => flags & flag ? 'result' : 'message';
        const type = byId('panel-psychrometer');
        if (!problem && ice && noCoefficientOverIce(type))
            showFigure('panel-u', said.noCoefficientOverIce(type.options[0].text), '', 'note');
        else
            showFigure('panel-u', text(0), ' %' + (text(1) ? ' ± ' + text(1) + ' %' : ''), resultIf(1));
        showFigure('panel-coefficient', text(2), ' ×10⁻³/°C', 'result');
        if (text(3) || problem || byId('panel-altitude').value.trim() === '')
            showFigure('panel-station', text(3), ' kPa', 'result');
        else
            showFigure('panel-station', said.noStandardAtmosphere, '', 'note');
        byId('panel-far').hidden = !(flags & 2);
        showFigure('panel-expected', text(4), ' °C', resultIf(4));
    }
    for (const input of inputs)
        input.addEventListener('input', update);
    byId('trust').addEventListener('input', update);
    byId('trust').addEventListener('change', update);
    ready.then((loaded) => {
        humidity = loaded;
        figures = humidity.cwrap('humidity_panel', 'number', ['string', 'string', 'string', 'string', 'string',
            ...kTrustTypes, 'number', 'number', 'string']);
        update();
    });
    return update;
}

// The worker, made once the module has loaded, and the requests it has not
// answered: ask(message, onProgress, onOutput) is the promise of the answer,
// the reports of progress on the way going to onProgress, the blobs of
// output, in order, to onOutput; stop() ends whatever the worker is at, and
// what it was asked is answered 'cancelled'.
function workerClient() {
    let worker = null;
    let lastRequest = 0;
    const unanswered = new Map();
    function answered(message) {
        const waiting = unanswered.get(message.id);
        if (!waiting)
            return;
        if (message.type === 'progress')
            return waiting.onProgress(message.done);
        if (message.type === 'output')
            return waiting.onOutput(message.blob);
        unanswered.delete(message.id);
        waiting.resolve(message);
    }
    // Ends the worker; what it was asked is answered as given.
    function end(answer) {
        if (worker)
            worker.terminate();
        worker = null;
        for (const waiting of unanswered.values())
            waiting.resolve(answer);
        unanswered.clear();
    }
    return {
        ask(message, onProgress, onOutput) {
            if (!worker) {
                worker = new Worker(URL.createObjectURL(new Blob([conversionWorkerSource()], {type: 'text/javascript'})));
                worker.onmessage = (event) => answered(event.data);
                // A worker that has stopped answers nothing more: what it was
                // asked fails, and the next request starts another.
                worker.onerror = (event) => {
                    event.preventDefault();
                    end({type: 'failed', error: said.workerStopped(event.message)});
                };
            }
            const id = ++lastRequest;
            return new Promise((resolve) => {
                unanswered.set(id, {resolve: resolve, onProgress: onProgress || (() => {}), onOutput: onOutput || (() => {})});
                worker.postMessage(Object.assign({id: id}, message));
            });
        },
        stop: () => end({type: 'cancelled'}),
    };
}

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
        encoding: encoding,
        delimiter: byId('delimiter').value,
        skipLines: Math.max(0, Math.floor(Number(byId('skip-lines').value) || 0)),
        skipAfterHeader: Math.max(0, Math.floor(Number(byId('skip-after-header').value) || 0)),
        separator: byId('decimal-separator').value || separator,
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
        [reading.separator, Number(byId('pressure-unit').value), ...trust]);
    const message = trustProblem('file', problem, reading.separator);
    if (message)
        throw new Error(message);
    return Object.assign(reading, {
        dry: columnName(byId('dry')),
        wet: columnName(byId('wet')),
        coefficientColumn: columnName(byId('coefficient')),
        coefficientValue: byId('coefficient-value').value || null,
        pressureColumn: columnName(byId('pressure')),
        pressureValue: byId('pressure-value').value || null,
        pressureUnit: Number(byId('pressure-unit').value),
        dewPoint: byId('dew-point').checked,
        check: byId('check').checked,
        iceBulb: byId('wick').value === 'ice',
        iceColumn: /^\d+$/.test(byId('wick').value) ? logged.names[Number(byId('wick').value)] : null,
        quantities: [...document.querySelectorAll('.quantity:checked')].map((box) => box.id).join(','),
        trust: trust,
    });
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

(function start() {
    const ready = loadModule();
    let separator = '.';
    let figurePanel = () => {};
    function speak() {
        speakReaderLanguage();
        separator = readSeparator();
        byId('browser-separator').textContent = said.browserSeparator(separator);
        showDefaults(separator);
        if (!byId('columns').hidden)
            showColumns(logged.names, true);
        figurePanel();
    }
    speak();
    window.addEventListener('languagechange', speak);
    startCalculator(ready, () => separator);
    figurePanel = startPanel(ready, () => separator);
    startFileSection(ready, () => separator);
    ready.then(() => {
        performance.mark('humidity-interactive');
        document.documentElement.dataset.ready = 'true';
    });
    if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
        navigator.serviceWorker.register('sw.js');
})();
