// Reads every copy text of the sample (lines "RRGGBB\tFORMAT\tTEXT") in
// headless Chromium and Firefox (canvas fillStyle on an sRGB canvas, the
// pixel read back) and in Color.js, and checks that each gives its colour:
// Firefox and Color.js every text, Chromium every text but those computed
// through linear light, whose oklch() misses may be at most 1.5 times those of
// full-precision oklch() texts of the same colours ("oklch-full"); greys read
// as greys; and no text lies outside sRGB or within its margin of a
// half-level, as Color.js computes it.
//
// Then the table of texts read in (tests/colour/reading-cases.tsv): each line
// that does not say why not must read in Color.js as the table says, gamut-
// mapped by CSS's method, or be refused by it as by us.
//
//   node read_copy_texts.mjs TEXTS PROFILES TABLE
//
// PROFILES: a folder for the browsers' own profiles, removed by the caller.
import fs from "node:fs";
import path from "node:path";
import process from "node:process";
import puppeteer from "puppeteer-core";
import Color from "colorjs.io";

const [textsFile, profiles, tableFile] = process.argv.slice(2);
// The margins the texts keep from a half-level, in levels, as SafeLanding.h.
const margins = { "hsl()": 0.001, "hwb()": 0.001 };
const linearLightMargin = 0.35;
const exactShapes = new Set(["#RRGGBB", "rgb()", "name"]);
// A channel within this of 0 or 1 lies on the gamut's edge, and a level
// within this many levels of its margin keeps it: the error of doubles.
const edgeError = 1e-9;
const slack = 255 * edgeError;

const rows = fs
    .readFileSync(textsFile, "utf8")
    .split("\n")
    .filter((line) => line.length > 0)
    .map((line) => {
        const [hex, shape, text] = line.split("\t");
        const packed = parseInt(hex, 16);
        return { hex, shape, text, colour: [packed >> 16, (packed >> 8) & 255, packed & 255] };
    })
    // The hex field's bare "RRGGBB" is no CSS.
    .filter((row) => row.shape !== "RRGGBB");

function marginOf(shape) {
    if (exactShapes.has(shape)) {
        return 0.5;
    }
    return margins[shape] ?? linearLightMargin;
}

// Pixels of every text painted on one sRGB canvas, a pixel each; a text the
// browser does not read leaves its pixel transparent.
async function Painted(browser, texts) {
    const page = await browser.newPage();
    try {
        return await page.evaluate((texts) => {
            const width = 1000;
            const canvas = document.createElement("canvas");
            canvas.width = width;
            canvas.height = Math.ceil(texts.length / width);
            const context = canvas.getContext("2d", { colorSpace: "srgb", willReadFrequently: true });
            texts.forEach((text, index) => {
                context.fillStyle = "rgba(0, 0, 0, 0)";
                context.fillStyle = text;
                context.fillRect(index % width, Math.floor(index / width), 1, 1);
            });
            const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
            return Array.from(data.subarray(0, texts.length * 4));
        }, texts);
    } finally {
        await page.close();
    }
}

const launches = {
    chromium: (folder) => ({
        browser: "chrome",
        executablePath: "/usr/bin/chromium",
        headless: true,
        userDataDir: folder,
        // Chromium's sandbox refuses root; as anyone else it stays on.
        args: [
            ...(process.getuid() === 0 ? ["--no-sandbox"] : []),
            "--force-color-profile=srgb",
            "--disable-gpu",
            "--no-first-run",
        ],
    }),
    firefox: (folder) => ({
        browser: "firefox",
        executablePath: "/usr/bin/firefox-esr",
        headless: true,
        userDataDir: folder,
        protocol: "webDriverBiDi",
    }),
};

const open = new Set();
async function CloseAll() {
    await Promise.allSettled([...open].map((browser) => browser.close()));
    open.clear();
}
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
    process.on(signal, () => CloseAll().finally(() => process.exit(1)));
}

async function ReadIn(name) {
    const folder = path.join(profiles, name);
    fs.mkdirSync(folder, { recursive: true });
    const browser = await puppeteer.launch(launches[name](folder));
    open.add(browser);
    try {
        console.log(`${name}: ${await browser.version()}`);
        return await Painted(browser, rows.map((row) => row.text));
    } finally {
        open.delete(browser);
        await browser.close();
    }
}

// Color.js's exact sRGB of each text, unclipped.
function ColorJsChannels(text) {
    try {
        return new Color(text).to("srgb").coords.map((value) => value ?? 0);
    } catch {
        return null;
    }
}

const failures = [];
function Fail(message) {
    if (failures.length < 40) {
        console.log(`FAIL ${message}`);
    }
    failures.push(message);
}

const tally = new Map();
function Count(shape, reader) {
    const byReader = tally.get(shape) ?? new Map();
    tally.set(shape, byReader);
    byReader.set(reader, (byReader.get(reader) ?? 0) + 1);
}

let painted;
try {
    painted = { chromium: await ReadIn("chromium"), firefox: await ReadIn("firefox") };
} finally {
    await CloseAll();
}

rows.forEach((row, index) => {
    Count(row.shape, "texts");
    Count(row.shape, "characters");
    tally.get(row.shape).set("characters", (tally.get(row.shape).get("characters") ?? 0) +
        row.text.length - 1);
    const grey = row.colour[0] === row.colour[1] && row.colour[1] === row.colour[2];
    for (const reader of ["chromium", "firefox"]) {
        const pixel = painted[reader].slice(index * 4, index * 4 + 4);
        const exact = pixel[3] === 255 && row.colour.every((level, channel) => pixel[channel] === level);
        if (!exact) {
            Count(row.shape, reader);
            if (grey) {
                Count(row.shape, `${reader} greys`);
            }
            const known = reader === "chromium" && !exactShapes.has(row.shape) &&
                marginOf(row.shape) === linearLightMargin;
            if (!known && row.shape !== "oklch-full") {
                Fail(`${reader} reads ${row.text} of #${row.hex} as ${pixel.join(",")}`);
            }
        }
        const greyRead = pixel[0] === pixel[1] && pixel[1] === pixel[2];
        if (reader === "chromium" && grey && row.shape === "oklch()" && !greyRead) {
            Fail(`chromium tints the grey ${row.text} of #${row.hex}: ${pixel.join(",")}`);
        }
    }
    if (row.shape === "oklch-full") {
        return;
    }
    const channels = ColorJsChannels(row.text);
    if (!channels) {
        Count(row.shape, "colorjs");
        Fail(`Color.js does not read ${row.text}`);
        return;
    }
    const margin = marginOf(row.shape);
    channels.forEach((value, channel) => {
        const level = value * 255;
        const target = row.colour[channel];
        if (value < -edgeError || value > 1 + edgeError) {
            Count(row.shape, "outside");
            Fail(`${row.text} of #${row.hex} lies outside sRGB (channel ${channel}: ${value})`);
        } else if (Math.round(level) !== target) {
            Count(row.shape, "colorjs");
            Fail(`Color.js reads ${row.text} of #${row.hex} as ${level} in channel ${channel}`);
        } else if ((target > 0 && level < target - 0.5 + margin - slack) ||
                   (target < 255 && level > target + 0.5 - margin + slack)) {
            Count(row.shape, "margin");
            Fail(`${row.text} of #${row.hex} lies within ${margin} of a half-level: ${level}`);
        }
    });
});

// Color.js's colour of a text as CSS maps it into sRGB, "none" where it
// reads none.
function ColorJsReading(text) {
    try {
        const mapped = new Color(text).to("srgb").toGamut({ method: "css" });
        return mapped.coords
            .map((value) => Math.round(Math.min(1, Math.max(0, value ?? 0)) * 255))
            .map((level) => level.toString(16).padStart(2, "0").toUpperCase())
            .join("");
    } catch {
        return "none";
    }
}

let compared = 0;
for (const line of fs.readFileSync(tableFile, "utf8").split("\n")) {
    if (line.length === 0 || line.startsWith("#")) {
        continue;
    }
    const [expected, text, why] = line.split("\t");
    if (why !== undefined) {
        continue;
    }
    compared += 1;
    const reading = ColorJsReading(text);
    if (reading !== expected) {
        Fail(`Color.js reads "${text}" as ${reading}, the table says ${expected}`);
    }
}
console.log(`${compared} texts of the table read in Color.js as in the table`);
if (compared < 50) {
    Fail(`only ${compared} texts of the table compared with Color.js`);
}

const colours = new Set(rows.map((row) => row.hex)).size;
console.log(`${colours} colours, ${rows.length} texts`);
console.log("format             texts  mean length  Chromium (greys)  Firefox  Color.js");
for (const [shape, counts] of tally) {
    const get = (key) => counts.get(key) ?? 0;
    console.log(
        `${shape.padEnd(18)} ${String(get("texts")).padStart(6)} ${(get("characters") / get("texts")).toFixed(2).padStart(12)}` +
        `  ${String(get("chromium")).padStart(8)} (${get("chromium greys")})  ${String(get("firefox")).padStart(7)}` +
        `  ${shape === "oklch-full" ? "-" : String(get("colorjs")).padStart(8)}`);
}
const chromiumOklch = tally.get("oklch()")?.get("chromium") ?? 0;
const chromiumFloor = tally.get("oklch-full")?.get("chromium") ?? 0;
console.log(`Chromium misses ${chromiumOklch} oklch() texts, ${chromiumFloor} at full precision`);
if (chromiumOklch > 1.5 * chromiumFloor) {
    Fail(`Chromium misses ${chromiumOklch} oklch() texts: more than 1.5 times ${chromiumFloor}`);
}
if (colours < 50000) {
    Fail(`only ${colours} colours in the sample`);
}
console.log(failures.length === 0 ? "every text reads back" : `${failures.length} failures`);
process.exitCode = failures.length === 0 ? 0 : 1;
