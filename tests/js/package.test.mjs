// The JavaScript package as a project takes it: installed from its tarball
// offline into a new project, imported, and every quantity of generated
// readings against humidity-cli batch's texts (the window's).
// HUMIDITY_NPM_PACKAGE names the tarball, HUMIDITY_LINUX_CLI the program.
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

// A child that outlives its deadline is killed, and named, so that the test
// fails on its own rather than when ctest ends it, with the child left running.
function answered(run, what, seconds) {
  if (run.error?.code === 'ETIMEDOUT')
    throw new Error(`${what} gave no answer within ${seconds} s`);
  if (run.error)
    throw run.error;
  return run;
}

const project = fs.mkdtempSync(path.join(os.tmpdir(), 'humidity-npm-'));
fs.writeFileSync(path.join(project, 'package.json'), JSON.stringify({name: 'uses-humidity', private: true, type: 'module'}));
// A few seconds offline; ctest allows the whole test 300.
try {
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', '--silent', process.env.HUMIDITY_NPM_PACKAGE],
    {cwd: project, timeout: 120_000, killSignal: 'SIGKILL'});
} catch (error) {
  throw error.code === 'ETIMEDOUT'
    ? new Error(`npm install of ${process.env.HUMIDITY_NPM_PACKAGE} gave no answer within 120 s`) : error;
}
const humidity = await import(path.join(project, 'node_modules', 'humidity', 'index.js'));

// Readings to 0.1 °C and of random precision, from a fixed seed.
function readings() {
  let seed = 20261215;
  // A linear congruential generator in 32-bit integers: the product itself
  // overflows a double's 53 bits, which would cut the sequence short.
  const random = () => ((seed = (Math.imul(seed, 1103515245) + 12345) & 0x7fffffff) / 2147483648);
  const rows = [];
  for (let i = 0; i < 4000; ++i) {
    const places = i < 2000 ? 1 : Math.floor(random() * 7);
    const t = -40 + random() * 90;
    rows.push([t.toFixed(places), (t - random() * 14).toFixed(places), (0.3 + random()).toFixed(i % 4),
      (40 + random() * 70).toFixed(i % 3)]);
  }
  return rows;
}

// The program's cells (its status is 1 where some are messages).
function batch(rows, wetBulb) {
  const run = answered(spawnSync(process.env.HUMIDITY_LINUX_CLI, ['batch', '--separator', '.', '--wet-bulb', wetBulb,
    '--quantities', 'dew_point,frost_point,mixing_ratio,specific_humidity,absolute_humidity,U_ice,enthalpy,specific_volume'],
  {input: rows.map((row) => row.join('\t')).join('\n') + '\n', maxBuffer: 1 << 26, timeout: 60_000, killSignal: 'SIGKILL'}),
  `humidity-cli batch on ${rows.length} readings over ${wetBulb}`, 60);
  assert.ok(run.status === 0 || run.status === 1, run.stderr.toString());
  return run.stdout.toString().trimEnd().split('\n').map((line) => line.split('\t'));
}

const shown = ({values, statuses}) =>
  Array.from(values, (value, i) => (statuses[i] === 0 ? humidity.windowText(value) : humidity.statusText(statuses[i])));

for (const wetBulb of ['water', 'ice']) {
  test(`every quantity over ${wetBulb} is the window's`, () => {
    const rows = readings();
    const cells = batch(rows, wetBulb);
    const columns = [0, 1, 2, 3].map((c) => Float64Array.from(rows, (row) => Number(row[c])));
    const status = {problems: 'status'};
    assert.deepEqual(shown(humidity.vapourPressure(...columns, wetBulb, status)), cells.map((row) => row[3]));
    assert.deepEqual(shown(humidity.relativeHumidity(...columns, wetBulb, status)), cells.map((row) => row[4]));
    const quantities = ['E_dry', 'E_wet', 'depression', 'e', 'U', 'dew_point', 'frost_point', 'mixing_ratio',
      'specific_humidity', 'absolute_humidity', 'U_ice', 'enthalpy', 'specific_volume'];
    quantities.forEach((quantity, q) => {
      const texts = [0, 1, 2, 3].map((c) => rows.map((row) => row[c]));
      assert.deepEqual(shown(humidity.fromTexts(quantity, ...texts, '.', wetBulb, status)), cells.map((row) => row[q]),
        quantity);
    });
  });
}

test('numbers, arrays and problems', () => {
  assert.equal(humidity.windowText(humidity.relativeHumidity(22, 16)), '53.7278390443056');
  assert.equal(humidity.relativeHumidity(22.1, 16.3), humidity.fromTexts('U', '22.1', '16.3'));
  const e = humidity.vapourPressure(Float64Array.of(22, 5, 0), Float64Array.of(16, 3, -10));
  assert.ok(e instanceof Float64Array && e.length === 3);
  const {values, statuses} = humidity.dewPoint(e, {problems: 'status'});
  assert.ok(Number.isNaN(values[2]));
  assert.equal(statuses[2], humidity.Status.NO_DEW_POINT_E_NOT_POSITIVE);
  assert.equal(humidity.statusText(statuses[2]), '水汽压不为正，没有露点');
  assert.throws(() => humidity.relativeHumidity(NaN, 16, 0.662, 100, 'water', {problems: 'raise'}), /干球温度/);
  assert.throws(() => humidity.relativeHumidity(Float64Array.of(1, 2), Float64Array.of(1, 2, 3)), RangeError);
  assert.equal(humidity.windowText(humidity.saturationVapourPressure(0.01, 'ice')), '0.611139001092569');
});

test('how far to trust a reading, as humidity-cli says', () => {
  const lines = (args) => Object.fromEntries(answered(spawnSync(process.env.HUMIDITY_LINUX_CLI, [...args, '--separator', '.'],
    {timeout: 30_000, killSignal: 'SIGKILL'}), `humidity-cli ${args.join(' ')}`, 30)
    .stdout.toString().trimEnd().split('\n').map((line) => line.split('：')));
  const u = {dry: 0.1, wet: 0.1, coefficient: 0.005, pressure: 0.2};
  for (const [dry, wet] of [[22, 16], [5, 3], [-5, -6]]) {
    const cli = lines([String(dry), String(wet), '--uncertainty', 'dry=0.1,wet=0.1,coefficient=0.005,pressure=0.2',
      '--quantities', 'enthalpy,specific_volume']);
    for (const [quantity, label] of [['U', '相对湿度'], ['enthalpy', '焓（kJ/kg）'], ['specific_volume', '比容（m³/kg）']]) {
      const expanded = humidity.expandedUncertainty(quantity, dry, wet, 0.662, 100, u);
      assert.equal(cli[label].split(' ± ')[1], humidity.windowText(Number(expanded.toExponential(1))), quantity);
    }
    const U = humidity.relativeHumidity(dry, wet);
    assert.equal(lines(['wet-bulb', String(dry), String(U)])['湿球温度'], humidity.windowText(humidity.expectedWetBulb(dry, U)));
  }
  assert.ok(Math.abs(humidity.standardAtmospherePressure(1000) - 89.875) < 0.001);
  assert.equal(humidity.windowText(humidity.psychrometerCoefficient('assmann', 16.3)), '0.6630478416');
  assert.ok(Number.isNaN(humidity.psychrometerCoefficient('natural', -5, 'ice')));
});

// humidity-cli csv's cells for each row of a TAB-separated table, after the row's own cells.
function csvCells(header, rows, options) {
  const run = answered(spawnSync(process.env.HUMIDITY_LINUX_CLI, ['csv', '--separator', '.', '--delimiter', '\t', ...options],
    {input: [header, ...rows].map((row) => row.join('\t')).join('\n') + '\n', maxBuffer: 1 << 26, timeout: 60_000,
      killSignal: 'SIGKILL'}), `humidity-cli csv ${options.join(' ')} on ${rows.length} rows`, 60);
  assert.ok(run.status === 0 || run.status === 1, run.stderr.toString());
  return run.stdout.toString().trimEnd().split('\n').slice(1).map((line) => line.split('\t').slice(header.length));
}

for (const wetBulb of ['water', 'ice']) {
  test(`a coefficient left out is the default over ${wetBulb}, as in humidity-cli`, () => {
    // A file without a coefficient column takes the calculator's default: a
    // wet wick's, which an ice bulb has not.
    const rows = [...readings().map((row) => row.slice(0, 2)), ['x', '-6'], ['-5', 'x']];
    const cells = csvCells(['t', 'tw'], rows, ['--dry', 't', '--wet', 'tw', '--wet-bulb', wetBulb, '--quantities',
      'enthalpy,specific_volume']);
    const [dry, wet] = [0, 1].map((c) => Float64Array.from(rows, (row) => Number(row[c])));
    const status = {problems: 'status'};
    for (const [name, values, column] of [
      ['e', humidity.vapourPressure(dry, wet, undefined, undefined, wetBulb, status), 3],
      ['U', humidity.relativeHumidity(dry, wet, undefined, 100, wetBulb, status), 4],
      ['enthalpy', humidity.enthalpy(dry, wet, undefined, 100, wetBulb, status), 5],
      ['specific volume', humidity.specificVolume(dry, wet, undefined, 100, wetBulb, status), 6]])
      assert.deepEqual(shown(values), cells.map((row) => row[column]), name);
    const five = humidity.results(dry, wet, undefined, undefined, wetBulb, status);
    Object.values(five).forEach((values, column) =>
      assert.deepEqual(shown(values), cells.map((row) => row[column]), `result ${column}`));
    const missing = five.U_percent.statuses.filter((s) => s === humidity.Status.ICE_BULB_COEFFICIENT_MISSING).length;
    assert.equal(missing, wetBulb === 'ice' ? rows.length - 2 : 0);
    assert.deepEqual(humidity.relativeHumidity(dry, wet, null, 100, wetBulb, status), five.U_percent, 'null is left out');
    // The wet bulb to expect for a relative humidity.
    const humidities = rows.map((row, i) => [row[0], (1 + (i * 37 % 990) / 10).toFixed(1)]);
    const expected = csvCells(['t', 'U'], humidities, ['--dry', 't', '--humidity', 'U', '--wet-bulb', wetBulb]);
    const U = Float64Array.from(humidities, (row) => Number(row[1]));
    assert.deepEqual(shown(humidity.expectedWetBulb(dry, U, undefined, undefined, wetBulb, status)),
      expected.map((row) => row[0]));
    if (wetBulb === 'ice') {
      assert.throws(() => humidity.relativeHumidity(-5, -6, undefined, undefined, 'ice', {problems: 'raise'}),
        (error) => error.status === humidity.Status.ICE_BULB_COEFFICIENT_MISSING);
      // Given, even the wet wick's value is the ice bulb's coefficient.
      assert.equal(humidity.relativeHumidity(-5, -6, 0.662, 100, 'ice'), humidity.fromTexts('U', '-5', '-6', '0.662',
        null, '.', 'ice'));
    }
  });
}

test('uncertainties are taken and refused as humidity-cli takes and refuses them', () => {
  const cli = (args) => answered(spawnSync(process.env.HUMIDITY_LINUX_CLI, [...args, '--separator', '.'],
    {timeout: 30_000, killSignal: 'SIGKILL'}), `humidity-cli ${args.join(' ')}`, 30);
  for (const text of ['nan', 'inf', '-inf', '-0.1', '-1e-300', '1e309']) {
    for (const name of ['dry', 'wet', 'coefficient', 'pressure']) {
      assert.equal(cli(['22', '16', '--uncertainty', `${name}=${text}`]).status, 2, `${name}=${text}`);
      assert.throws(() => humidity.expandedUncertainty('U', 22, 16, 0.662, 100, {[name]: Number(text)}),
        (error) => error instanceof RangeError && error.message.includes(name), `${name}=${text}`);
    }
  }
  assert.equal(cli(['22', '16', '--uncertainty', 'dryy=0.1']).status, 2);
  assert.throws(() => humidity.expandedUncertainty('U', 22, 16, 0.662, 100, {dryy: 0.1}), /dryy/);
  for (const u of [0, -0, 0.1, 1e-300])
    assert.ok(humidity.expandedUncertainty('U', 22, 16, 0.662, 100, {dry: u}) >= 0, String(u));
  // Beyond a double's range, the tool's overflow.
  const lines = Object.fromEntries(cli(['22', '16', '--uncertainty', 'dry=1e308,wet=1e308']).stdout.toString()
    .trimEnd().split('\n').map((line) => line.split('：')));
  for (const [quantity, label] of [['E_dry', '饱和水汽压（干球）'], ['depression', '干湿球温差'], ['U', '相对湿度']]) {
    const {values, statuses} = humidity.expandedUncertainty(quantity, 22, 16, 0.662, 100, {dry: 1e308, wet: 1e308},
      'water', {problems: 'status'});
    const cell = lines[label].split(' ± ')[1];
    assert.equal(statuses === humidity.Status.RESULT ? humidity.windowText(Number(values.toExponential(1)))
      : humidity.statusText(statuses), cell, quantity);
  }
  assert.ok(lines['相对湿度'].endsWith(humidity.statusText(humidity.Status.OVERFLOW)));
});

test('a psychrometer is named as humidity-cli lists them', () => {
  const run = answered(spawnSync(process.env.HUMIDITY_LINUX_CLI, ['--psychrometers'], {timeout: 30_000,
    killSignal: 'SIGKILL'}), 'humidity-cli --psychrometers', 30);
  const listed = run.stdout.toString().split('\n').filter((line) => line && !line.startsWith(' '))
    .map((line) => line.split(':')[0]);
  assert.ok(listed.length >= 5);
  for (const name of listed)
    assert.ok(Number.isFinite(humidity.psychrometerCoefficient(name, 16.3)), name);
  for (const name of ['Assmann', 'sling', '', undefined])
    assert.throws(() => humidity.psychrometerCoefficient(name, 16.3),
      (error) => error instanceof RangeError && listed.every((preset) => error.message.includes(preset)), String(name));
  assert.ok(Number.isNaN(humidity.psychrometerCoefficient('assmann', NaN)));
});
