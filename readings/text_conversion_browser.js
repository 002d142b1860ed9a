// The conversions of text_conversion_browser.cpp, by the Encoding Standard
// that browsers (and Node) implement. Its TextDecoder reads every encoding a
// spreadsheet saves in; its TextEncoder writes UTF-8 alone, so the way back
// is each decoder read in reverse: every character's bytes are found once,
// by decoding every sequence of one and two bytes (and GB18030's four).
mergeInto(LibraryManager.library, {
    $HumidityTranscoding: {
        // The bytes the last call made, for humidity_take_converted.
        made: null,
        // By encoding: a Map from code point to its bytes.
        tables: {},

        decoder: function (label) {
            try {
                return new TextDecoder(label, {fatal: true, ignoreBOM: true});
            } catch (error) {
                return null;
            }
        },
        // The canonical name of an encoding that can be read and written
        // back, or null. ISO-2022-JP shifts between character sets and the
        // "replacement" decoder reads nothing: neither can be reversed.
        encoding: function (label) {
            var decoder = HumidityTranscoding.decoder(label);
            if (!decoder || decoder.encoding === 'replacement' || decoder.encoding === 'iso-2022-jp')
                return null;
            return decoder.encoding;
        },
        // Whether the bytes decode without a fault; with stream, a
        // character they end inside is no fault.
        decodes: function (label, bytes, stream) {
            try {
                HumidityTranscoding.decoder(label).decode(bytes, {stream: stream});
                return true;
            } catch (error) {
                return false;
            }
        },
        table: function (encoding) {
            var tables = HumidityTranscoding.tables;
            if (tables[encoding])
                return tables[encoding];
            // One sequence a line: a line feed ends any sequence the decoder
            // has not finished, and is read again as itself.
            var sequences = [];
            var add = function (bytes) {
                sequences.push(bytes);
            };
            var lead, trail, pointer;
            for (var single = 0; single < 0x80; ++single)
                if (single !== 0x0A)
                    add([single]);
            for (lead = 0x81; lead <= 0xFE; ++lead)
                for (trail = 0x30; trail <= 0xFE; ++trail)
                    add([lead, trail]);
            if (encoding === 'gb18030')
                for (pointer = 0; pointer < 39420; ++pointer)
                    add([0x81 + Math.floor(pointer / 12600), 0x30 + Math.floor(pointer / 1260) % 10,
                         0x81 + Math.floor(pointer / 10) % 126, 0x30 + pointer % 10]);
            // Last, so that a character with a sequence of several bytes too
            // (the euro sign of GB18030) takes that one, as encoders do.
            for (single = 0x80; single < 0x100; ++single)
                add([single]);
            var joined = new Uint8Array(sequences.reduce(function (sum, bytes) {
                return sum + bytes.length + 1;
            }, 0));
            var at = 0;
            sequences.forEach(function (bytes) {
                joined.set(bytes, at);
                joined[at + bytes.length] = 0x0A;
                at += bytes.length + 1;
            });
            var lines = new TextDecoder(encoding).decode(joined).split('\n');
            var table = new Map([[0x0A, [0x0A]]]);
            sequences.forEach(function (bytes, index) {
                var character = lines[index];
                var codePoint = character.codePointAt(0);
                if (character !== '' && character.length === String.fromCodePoint(codePoint).length &&
                    codePoint !== 0xFFFD && !table.has(codePoint))
                    table.set(codePoint, bytes);
            });
            tables[encoding] = table;
            return table;
        },
        // Text in an encoding; a character it has no bytes for becomes "?".
        encode: function (encoding, text) {
            var out = [];
            var codePoint, bytes;
            if (encoding === 'utf-16le' || encoding === 'utf-16be') {
                var little = encoding === 'utf-16le';
                for (var i = 0; i < text.length; ++i) {
                    var unit = text.charCodeAt(i);
                    out.push(little ? unit & 0xFF : unit >> 8, little ? unit >> 8 : unit & 0xFF);
                }
                return new Uint8Array(out);
            }
            var table = HumidityTranscoding.table(encoding);
            for (var character of text) {
                codePoint = character.codePointAt(0);
                bytes = table.get(codePoint);
                if (!bytes && encoding === 'gb18030' && codePoint >= 0x10000) {
                    // Four bytes from pointer 189000 on, in code point order.
                    var pointer = 189000 + codePoint - 0x10000;
                    bytes = [0x81 + Math.floor(pointer / 12600), 0x30 + Math.floor(pointer / 1260) % 10,
                             0x81 + Math.floor(pointer / 10) % 126, 0x30 + pointer % 10];
                }
                if (bytes)
                    out.push.apply(out, bytes);
                else
                    out.push(0x3F);
            }
            return new Uint8Array(out);
        },
    },

    humidity_encoding_known__deps: ['$HumidityTranscoding'],
    humidity_encoding_known: function (name) {
        return HumidityTranscoding.encoding(UTF8ToString(name)) ? 1 : 0;
    },

    // Decodes size bytes into UTF-8 for humidity_take_converted, its length
    // at *madeSize. Returns how many bytes at the end are a character cut
    // short (kept for the next call), or -1 at bytes that are not text in
    // the encoding, with the text before them made.
    humidity_decode__deps: ['$HumidityTranscoding'],
    humidity_decode: function (name, bytes, size, atEnd, madeSize) {
        var label = UTF8ToString(name);
        var input = HEAPU8.subarray(bytes, bytes + size);
        var cut = 0;
        if (!HumidityTranscoding.decodes(label, input, false)) {
            // A character cut by the end of the piece is at most three bytes
            // of one that the next piece completes.
            cut = -1;
            for (var length = 1; !atEnd && length <= Math.min(3, size); ++length)
                if (HumidityTranscoding.decodes(label, input.subarray(0, size - length), false) &&
                    HumidityTranscoding.decodes(label, input.subarray(size - length), true)) {
                    cut = length;
                    break;
                }
        }
        var text;
        if (cut >= 0) {
            text = HumidityTranscoding.decoder(label).decode(input.subarray(0, size - cut));
        } else {
            // The longest start that is text: once a start is not, no longer
            // one is.
            var low = 0, high = size;
            while (low < high) {
                var middle = Math.ceil((low + high) / 2);
                if (HumidityTranscoding.decodes(label, input.subarray(0, middle), true))
                    low = middle;
                else
                    high = middle - 1;
            }
            text = HumidityTranscoding.decoder(label).decode(input.subarray(0, low), {stream: true});
        }
        HumidityTranscoding.made = new TextEncoder().encode(text);
        HEAPU32[madeSize >> 2] = HumidityTranscoding.made.length;
        return cut;
    },

    // UTF-8 in the named encoding, for humidity_take_converted; returns its
    // length.
    humidity_encode__deps: ['$HumidityTranscoding'],
    humidity_encode: function (name, utf8, size) {
        var encoding = HumidityTranscoding.encoding(UTF8ToString(name));
        var text = new TextDecoder('utf-8', {ignoreBOM: true}).decode(HEAPU8.subarray(utf8, utf8 + size));
        HumidityTranscoding.made = encoding === 'utf-8' ? new TextEncoder().encode(text)
                                                        : HumidityTranscoding.encode(encoding, text);
        return HumidityTranscoding.made.length;
    },

    humidity_take_converted__deps: ['$HumidityTranscoding'],
    humidity_take_converted: function (into) {
        HEAPU8.set(HumidityTranscoding.made, into);
        HumidityTranscoding.made = null;
    },
});
