// The calculator: each of the window's buttons runs its command in the
// module on the four input texts, as the window's layout places them.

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

// The field order of the pressure, and of the relative humidity among the
// results.
const kPressureInput = 3;
const kRelativeHumidityField = 4;

// Beside the window: the results out of date, marked for the eye and the
// voice, and the pressure the relative humidity was computed at. A result
// is out of date where an input its command read holds another text than it
// did then (computedFrom: for each result, its inputs' field orders and
// texts).
function showCalculatorNotes(inputs, results, computedFrom) {
    const outOfDate = computedFrom.map((from) => from.some(([input, text]) => inputs[input].value !== text));
    results.forEach((result, field) => {
        result.parentElement.classList.toggle('out-of-date', outOfDate[field]);
        result.setAttribute('aria-describedby', result.id + 'Unit' + (outOfDate[field] ? ' out-of-date-description' : ''));
    });
    byId('calculator-out-of-date').hidden = !outOfDate.includes(true);
    const pressure = computedFrom[kRelativeHumidityField].find(([input]) => input === kPressureInput);
    byId('calculator-pressure').textContent = pressure ? said.calculatorPressure(pressure[1].trim()) : '';
    byId('calculator-pressure').hidden = !pressure;
    for (const copy of byId('calculator-notes').querySelectorAll('[data-copy]'))
        copy.disabled = byId(copy.dataset.copy).value === '';
}

// Each button runs its command on the four input texts; its result goes to
// its field, anything else to the message box. Returns what says the notes
// beside the window again, in the reader's language.
function startCalculator(ready, separator) {
    const client = byId('Form1');
    const inputs = calculatorItems('input');
    const results = calculatorItems('field');
    const showBox = messageBox();
    const computedFrom = results.map(() => []);
    const showNotes = () => showCalculatorNotes(inputs, results, computedFrom);
    let click = null;
    async function run(button) {
        const humidity = await ready;
        click = click || humidity.cwrap('humidity_click', 'number', ['number', 'string', 'string', 'string', 'string', 'string']);
        const texts = inputs.map((input) => input.value);
        const kind = click(Number(button.dataset.command), ...texts, separator());
        const text = humidity.UTF8ToString(humidity._humidity_click_text());
        if (kind !== 0)
            return showBox(text, kind === 2);
        // The head of a long result shows, the whole of it in the tooltip.
        const field = humidity._humidity_click_field();
        const result = results[field];
        result.value = text;
        result.title = text;
        result.setSelectionRange(0, 0);
        result.scrollLeft = 0;
        showHead(result);
        const read = humidity._humidity_click_inputs();
        computedFrom[field] = texts.map((input, i) => [i, input]).filter(([i]) => read & (1 << i));
        showNotes();
    }
    for (const input of inputs)
        input.addEventListener('input', showNotes);
    showNotes();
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
    return showNotes;
}
