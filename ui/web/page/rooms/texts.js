// What every room shares: the page's elements by their ids, and the
// reader's language with the texts the page makes in it.

const byId = (id) => document.getElementById(id);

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
        // A psychrometer's description, from its option's data.
        about: (data) => data.about,
        inputNames: ['the dry bulb', 'the wet bulb', 'the coefficient', 'the pressure'],
        notANumber: (caption, input) => ['None: type a number in the calculator\'s “', {zh: caption}, '” (' + input + ').'],
        noStationPressure: (label, group, use, refused) => 'None: “' + label + '” in “' + group + '” gives no pressure' +
            (refused ? '' : ' in the standard atmosphere') + '. Change it, or untick “' + use + '”.',
        sensorNotANumber: (label, group) => 'None: type a number in “' + label + '” in “' + group + '”.',
        // Why a quantity has no value, by the end of its message's code.
        noValue: (code) => 'None: ' + Object.entries({
            e_not_positive: 'the vapour pressure is not above zero.',
            e_above_largest_saturation: 'the vapour pressure is above the largest saturation vapour pressure.',
            e_above_triple_point: 'the vapour pressure is above the saturation vapour pressure at the triple point.',
            pressure_not_above_e: 'the pressure is not above the vapour pressure.',
            dry_bulb_not_above_absolute_zero: 'the dry bulb is not above absolute zero.',
            dry_bulb_above_0C: 'the dry bulb is above 0\u00a0°C.',
            wet_bulb_gives_it: 'no wet bulb gives this relative humidity.',
        }).find(([why]) => code.endsWith('_' + why))[1],
        fault: (text) => 'None: the calculator stops with “' + text + '”',
        pressureTaken: (pressure, fromStation) => 'at ' + pressure + '\u00a0kPa, ' +
            (fromStation ? 'the station\'s' : 'as typed'),
        calculatorPressure: (pressure) => 'The calculator\'s relative humidity: at ' + pressure + '\u00a0kPa, as typed.',
        // humidity-cli --check's codes.
        check: {
            wet_above_dry: 'The wet bulb reads above the dry bulb.',
            vapour_pressure_not_positive: 'The vapour pressure is not above zero.',
            humidity_above_100: 'The relative humidity is above 100\u00a0%.',
            pressure_out_of_range: 'The pressure is outside 30 to 110\u00a0kPa.',
            temperature_out_of_range: 'A bulb reads outside −80 to 60\u00a0°C.',
        },
        copied: (text) => 'Copied: ' + text,
        notCopied: 'This browser keeps the clipboard from the page: select the text and copy it.',
        printed: (date) => 'Printed ' + date,
        printSummary: (groups) => groups.map(([legend, items]) => legend + ': ' + items.join(', ')).join('. ') + '.',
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
        about: (data) => data.zhAbout,
        inputNames: ['干球温度', '湿球温度', '干湿系数', '大气压'],
        notANumber: (caption) => ['没有：请在计算器的“' + caption + '”中输入一个数。'],
        noStationPressure: (label, group, use, refused) => '没有：“' + group + '”中的“' + label + '”' +
            (refused ? '' : '在标准大气里') + '给不出气压。请改一下，或者取消“' + use + '”。',
        sensorNotANumber: (label, group) => '没有：请在“' + group + '”的“' + label + '”中输入一个数。',
        // The calculator's own words say why a quantity has none.
        noValue: (code, text) => text,
        // The window's error boxes.
        fault: (text) => '没有：计算器在这里出错（' + ({
            'Invalid floating point operation.': '无效的浮点运算',
            'Floating point division by zero.': '浮点数除以零',
            'Floating point overflow.': '浮点溢出',
        }[text] || text) + '）',
        pressureTaken: (pressure, fromStation) => (fromStation ? '按测站的气压 ' : '按输入的气压 ') + pressure +
            '\u00a0kPa',
        calculatorPressure: (pressure) => '计算器的相对湿度：按输入的气压 ' + pressure + '\u00a0kPa。',
        check: {
            wet_above_dry: '湿球温度高于干球温度。',
            vapour_pressure_not_positive: '水汽压不大于零。',
            humidity_above_100: '相对湿度超过 100\u00a0%。',
            pressure_out_of_range: '大气压不在 30 到 110\u00a0kPa 之间。',
            temperature_out_of_range: '有一支温度计的读数不在 −80 到 60\u00a0℃ 之间。',
        },
        copied: (text) => '已复制：' + text,
        notCopied: '这个浏览器不让页面使用剪贴板：请选中文字再复制。',
        printed: (date) => '打印于 ' + date,
        printSummary: (groups) => groups.map(([legend, items]) => legend + '：' + items.join('，')).join('。') + '。',
    },
};
let said = kSaid.en;

// The nodes of words made of texts and, as {zh: text}, the calculator's
// Chinese, marked as such for the voice that reads it.
function phrase(words) {
    return [].concat(words).map((part) => {
        if (typeof part === 'string')
            return document.createTextNode(part);
        const chinese = document.createElement('span');
        chinese.lang = 'zh-CN';
        chinese.textContent = part.zh;
        return chinese;
    });
}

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
