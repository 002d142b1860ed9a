// How far to trust readings: the panel beside the calculator, and the
// controls it shares with the file section, their ids led by 'panel' and
// 'file'.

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
// The same texts by the keys of a conversion's options.
const kTrustKeys = ['uncertainty-dry', 'uncertainty-wet', 'uncertainty-coefficient', 'uncertainty-pressure', 'resolutions',
    'psychrometer', 'altitude', 'sea-level-pressure'];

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
