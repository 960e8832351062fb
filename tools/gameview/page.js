"use strict";
// Replay of one game: the reduced log (element "game") drawn on a canvas at
// the current game time; the element "state" tells what is shown, as JSON.

const game = JSON.parse(document.getElementById("game").textContent);
const TEAM_COLOURS = { left: "#2f7fef", right: "#ef4f3a" };
const ABSENT = -32768;
const PRESENT = 1, FALLEN = 2;
// Two samples farther apart than this (ms), or a robot moved farther than
// this between them (cm), are not blended: the robot was placed, or the log
// lost messages.
const BLEND_GAP_MS = 250, BLEND_JUMP_CM = 100;
// A drawing its player has not sent again for this long (ms) is gone.
const STALE_DRAWING_MS = 1000;

function unpack(text, Type) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Type(bytes.buffer, 0, bytes.length / Type.BYTES_PER_ELEMENT);
}

const count = game.samples;
const times = unpack(game.times, Int32Array);
const modes = unpack(game.modes, Uint8Array);
const scores = unpack(game.scores, Uint8Array);
const ballAt = unpack(game.ball, Int16Array);
const poses = game.poses ? unpack(game.poses, Int16Array) : new Int16Array(0);
const flags = unpack(game.flags, Uint8Array);
const field = Object.assign({ FieldLength: 30, FieldWidth: 20, GoalWidth: 2.1, GoalDepth: 0.6 }, game.field);
const first = count ? times[0] / 1000 : 0, last = count ? times[count - 1] / 1000 : 0;

const view = { time: first, playing: false, speed: 1, wallBefore: null };
const canvas = document.getElementById("field");
const context = canvas.getContext("2d");

// Index of the last sample at or before t seconds (0 before the first).
function sampleAt(t) {
  const ms = Math.round(t * 1000);
  let low = 0, high = count - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (times[middle] <= ms) low = middle; else high = middle - 1;
  }
  return low;
}

function robotAt(slot, index, t) {
  const base = (slot * count + index) * 3;
  const flag = flags[slot * count + index];
  if (!(flag & PRESENT)) return null;
  let x = poses[base], y = poses[base + 1], heading = poses[base + 2] / 10;
  const next = index + 1;
  if (next < count && (flags[slot * count + next] & PRESENT)) {
    const gap = times[next] - times[index];
    const nx = poses[base + 3], ny = poses[base + 4];
    const w = (t * 1000 - times[index]) / gap;
    if (w > 0 && gap <= BLEND_GAP_MS && Math.hypot(nx - x, ny - y) <= BLEND_JUMP_CM) {
      const turn = ((poses[base + 5] / 10 - heading + 540) % 360) - 180;
      x += (nx - x) * w; y += (ny - y) * w; heading += turn * w;
      heading = ((heading + 540) % 360) - 180;
    }
  }
  return { x: x / 100, y: y / 100, heading: heading, fallen: (flag & FALLEN) !== 0 };
}

function ballAtTime(index, t) {
  let x = ballAt[2 * index], y = ballAt[2 * index + 1];
  const next = index + 1;
  if (next < count) {
    const gap = times[next] - times[index];
    const nx = ballAt[2 * next], ny = ballAt[2 * next + 1];
    const w = (t * 1000 - times[index]) / gap;
    if (w > 0 && gap <= BLEND_GAP_MS && Math.hypot(nx - x, ny - y) <= BLEND_JUMP_CM) {
      x += (nx - x) * w; y += (ny - y) * w;
    }
  }
  return { x: x / 100, y: y / 100 };
}

// What the page shows at time t.
function stateAt(t) {
  const index = sampleAt(t);
  const robots = [];
  game.robots.forEach((robot, slot) => {
    const pose = robotAt(slot, index, t);
    if (pose) robots.push({ side: robot.side, unum: robot.unum, x: round(pose.x, 2), y: round(pose.y, 2),
                            heading: round(pose.heading, 1), fallen: pose.fallen });
  });
  robots.sort((a, b) => a.side.localeCompare(b.side) || a.unum - b.unum);
  const ball = ballAtTime(index, t);
  return { time: round(t, 3), playMode: game.playModes[modes[index]] || "",
           score: [scores[2 * index], scores[2 * index + 1]], teams: game.teams, robots: robots,
           ball: { x: round(ball.x, 2), y: round(ball.y, 2) } };
}

function round(value, digits) {
  const scale = Math.pow(10, digits);
  return Math.round(value * scale) / scale;
}

// ---- the field ----

const transform = { scale: 1, cx: 0, cy: 0 };

function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const width = canvas.clientWidth, height = canvas.clientHeight;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const margin = 1.2;   // metres around the field, for the goals and robots off it
  transform.scale = ratio * Math.min(width / (field.FieldLength + 2 * margin),
                                     height / (field.FieldWidth + 2 * margin));
  transform.cx = canvas.width / 2;
  transform.cy = canvas.height / 2;
}

function toScreen(x, y) {
  return [transform.cx + x * transform.scale, transform.cy - y * transform.scale];
}

function drawField() {
  const s = transform.scale, hl = field.FieldLength / 2, hw = field.FieldWidth / 2;
  context.fillStyle = "#2e6b34";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.strokeStyle = "#f4f4f4";
  context.lineWidth = Math.max(1, 0.05 * s);
  const [left, top] = toScreen(-hl, hw);
  context.strokeRect(left, top, field.FieldLength * s, field.FieldWidth * s);
  line(0, hw, 0, -hw);
  context.beginPath();
  context.arc(transform.cx, transform.cy, 2 * s, 0, 2 * Math.PI);
  context.stroke();
  disc(0, 0, 0.08, "#f4f4f4");
  const areaDepth = 1.8, areaWidth = 3.9;
  for (const side of [-1, 1]) {
    const [ax, ay] = toScreen(side < 0 ? -hl : hl - areaDepth, areaWidth / 2);
    context.strokeRect(ax, ay, areaDepth * s, areaWidth * s);
    const goalSide = side < 0 ? "left" : "right";
    context.fillStyle = TEAM_COLOURS[goalSide] + "80";
    const [gx, gy] = toScreen(side < 0 ? -hl - field.GoalDepth : hl, field.GoalWidth / 2);
    context.fillRect(gx, gy, field.GoalDepth * s, field.GoalWidth * s);
    context.strokeRect(gx, gy, field.GoalDepth * s, field.GoalWidth * s);
  }
}

function line(x1, y1, x2, y2) {
  const [a, b] = toScreen(x1, y1), [c, d] = toScreen(x2, y2);
  context.beginPath();
  context.moveTo(a, b);
  context.lineTo(c, d);
  context.stroke();
}

function disc(x, y, radius, colour) {
  const [px, py] = toScreen(x, y);
  context.fillStyle = colour;
  context.beginPath();
  context.arc(px, py, radius * transform.scale, 0, 2 * Math.PI);
  context.fill();
}

function drawRobot(robot) {
  const s = transform.scale, radius = Math.max(0.3 * s, 8);
  const [px, py] = toScreen(robot.x, robot.y);
  const colour = TEAM_COLOURS[robot.side];
  const heading = robot.heading * Math.PI / 180;
  context.lineWidth = Math.max(2, 0.06 * s);
  context.beginPath();
  context.arc(px, py, radius, 0, 2 * Math.PI);
  if (robot.fallen) {
    context.fillStyle = "#555";
    context.fill();
    context.strokeStyle = colour;
    context.stroke();
    context.strokeStyle = "#ffd23f";
    const r = radius * 0.75;
    context.beginPath();
    context.moveTo(px - r, py - r); context.lineTo(px + r, py + r);
    context.moveTo(px + r, py - r); context.lineTo(px - r, py + r);
    context.stroke();
  } else {
    context.fillStyle = colour;
    context.fill();
  }
  context.strokeStyle = "#fff";
  context.beginPath();
  context.moveTo(px, py);
  context.lineTo(px + Math.cos(heading) * radius * 1.7, py - Math.sin(heading) * radius * 1.7);
  context.stroke();
  context.fillStyle = "#fff";
  context.font = "bold " + Math.round(radius * 1.1) + "px sans-serif";
  context.textAlign = "center";
  context.textBaseline = "middle";
  context.fillText(String(robot.unum), px, py + radius * 1.9);
}

function drawBall(ball) {
  const [px, py] = toScreen(ball.x, ball.y);
  context.beginPath();
  context.arc(px, py, Math.max(0.11 * transform.scale, 4), 0, 2 * Math.PI);
  context.fillStyle = "#ff9f1a";
  context.fill();
  context.strokeStyle = "#000";
  context.lineWidth = 1;
  context.stroke();
}

// ---- the players' drawings ----

const drawings = game.drawings;
const overlay = { bySet: [], groupOn: {}, layerOn: {} };

function setupDrawings() {
  if (!drawings || !drawings.sets.length) return;
  document.getElementById("drawings").hidden = false;
  overlay.bySet = drawings.sets.map(() => ({ times: [], untils: [], shapes: [] }));
  for (const [set, from, until, shapes] of drawings.frames) {
    overlay.bySet[set].times.push(from);
    overlay.bySet[set].untils.push(until);
    overlay.bySet[set].shapes.push(shapes);
  }
  const groups = [], layers = [];
  for (const name of drawings.sets) {
    const [group, layer] = splitSet(name);
    if (!groups.includes(group)) groups.push(group);
    if (!layers.includes(layer)) layers.push(layer);
  }
  groups.forEach(g => overlay.groupOn[g] = true);
  layers.forEach(l => overlay.layerOn[l] = true);
  addSwitches("layers", layers, overlay.layerOn);
  addSwitches("players", groups, overlay.groupOn);
}

// "Alpha.2.pose" -> ["Alpha.2", "pose"]
function splitSet(name) {
  const parts = name.split(".");
  return parts.length > 2 ? [parts.slice(0, 2).join("."), parts.slice(2).join(".")] : [name, ""];
}

function addSwitches(where, names, on) {
  const box = document.getElementById(where);
  for (const name of names) {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "checkbox";
    input.checked = true;
    input.addEventListener("change", () => { on[name] = input.checked; show(); });
    label.append(input, " " + (name || "(unnamed)"));
    box.append(label);
  }
}

function drawDrawings(t) {
  const ms = t * 1000;
  drawings.sets.forEach((name, set) => {
    const [group, layer] = splitSet(name);
    if (!overlay.groupOn[group] || !overlay.layerOn[layer]) return;
    const frames = overlay.bySet[set];
    let low = 0, high = frames.times.length - 1, found = -1;
    while (low <= high) {
      const middle = (low + high) >> 1;
      if (frames.times[middle] <= ms) { found = middle; low = middle + 1; } else high = middle - 1;
    }
    if (found >= 0 && ms - frames.untils[found] <= STALE_DRAWING_MS) frames.shapes[found].forEach(drawShape);
  });
}

// Colours are bytes as the drawing protocol sends them; a polygon's has alpha.
function rgb(colour) {
  const [r, g, b, a] = colour || [255, 255, 255];
  return "rgba(" + r + "," + g + "," + b + "," + (a === undefined ? 1 : a / 255) + ")";
}

function drawShape(shape) {
  const s = transform.scale;
  context.strokeStyle = context.fillStyle = rgb(shape.color);
  context.lineWidth = Math.max(1, shape.thickness || 1);
  context.beginPath();
  if (shape.kind === "circle") {
    const [px, py] = toScreen(shape.center[0], shape.center[1]);
    context.arc(px, py, shape.radius * s, 0, 2 * Math.PI);
    context.stroke();
  } else if (shape.kind === "line") {
    const [a, b] = toScreen(shape.start[0], shape.start[1]), [c, d] = toScreen(shape.end[0], shape.end[1]);
    context.moveTo(a, b);
    context.lineTo(c, d);
    context.stroke();
  } else if (shape.kind === "point") {
    const [px, py] = toScreen(shape.pos[0], shape.pos[1]), size = Math.max(2, shape.size || 2);
    context.fillRect(px - size / 2, py - size / 2, size, size);
  } else if (shape.kind === "sphere") {
    const [px, py] = toScreen(shape.pos[0], shape.pos[1]);
    context.arc(px, py, Math.max(2, shape.radius * s), 0, 2 * Math.PI);
    context.fill();
  } else if (shape.kind === "polygon" && shape.points.length) {
    for (const p of shape.points) context.lineTo(...toScreen(p[0], p[1]));
    context.closePath();
    context.fill();
  } else if (shape.kind === "text") {
    const [px, py] = toScreen(shape.pos[0], shape.pos[1]);
    context.font = "12px sans-serif";
    context.textAlign = "left";
    context.textBaseline = "bottom";
    context.fillText(shape.text, px, py);
  }
}

// ---- board, controls, timeline ----

const scrub = document.getElementById("scrub");
const playButton = document.getElementById("play");
const timeline = document.getElementById("timeline");
const stateElement = document.getElementById("state");

function clockText(t) {
  const minutes = Math.floor(t / 60), seconds = t - 60 * minutes;
  return minutes + ":" + (seconds < 10 ? "0" : "") + seconds.toFixed(1);
}

function show() {
  const state = stateAt(view.time);
  drawField();
  if (count) drawBall(state.ball);
  state.robots.forEach(drawRobot);
  // what the players believe, over the truth
  if (drawings && drawings.sets.length) drawDrawings(view.time);
  document.getElementById("left-team").textContent = state.teams[0] || "left";
  document.getElementById("right-team").textContent = state.teams[1] || "right";
  document.getElementById("score").textContent = state.score[0] + " : " + state.score[1];
  document.getElementById("clock").textContent = clockText(state.time);
  document.getElementById("mode").textContent = state.playMode;
  document.getElementById("at").textContent = state.time.toFixed(2) + " s";
  scrub.value = view.time;
  stateElement.textContent = JSON.stringify(state);
  drawTimeline();
}

let timelineMarks = null;

function drawTimeline() {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(timeline.clientWidth * ratio), height = Math.round(timeline.clientHeight * ratio);
  const span = Math.max(last - first, 0.001);
  const place = ms => (ms / 1000 - first) / span * width;
  if (!timelineMarks || timelineMarks.width !== width || timelineMarks.height !== height) {
    timelineMarks = document.createElement("canvas");
    timelineMarks.width = width;
    timelineMarks.height = height;
    const marks = timelineMarks.getContext("2d");
    marks.fillStyle = "#262b29";
    marks.fillRect(0, 0, width, height);
    for (const [ms, slot] of game.falls) {
      marks.fillStyle = TEAM_COLOURS[game.robots[slot].side];
      marks.fillRect(Math.round(place(ms)), height * 0.6, Math.max(1, ratio), height * 0.4);
    }
    for (const [ms, side] of game.goals) {
      marks.fillStyle = TEAM_COLOURS[side];
      marks.fillRect(Math.round(place(ms)) - ratio, 0, 3 * ratio, height);
    }
  }
  if (timeline.width !== width || timeline.height !== height) {
    timeline.width = width;
    timeline.height = height;
  }
  const drawn = timeline.getContext("2d");
  drawn.drawImage(timelineMarks, 0, 0);
  drawn.fillStyle = "#fff";
  drawn.fillRect(Math.round(place(view.time * 1000)) - ratio / 2, 0, ratio, height);
}

function seek(t) {
  view.time = Math.min(last, Math.max(first, t));
  show();
}

function setPlaying(playing) {
  view.playing = playing && count > 1;
  playButton.innerHTML = view.playing ? "&#10074;&#10074;" : "&#9654;";
  view.wallBefore = null;
  if (view.playing) {
    if (view.time >= last) view.time = first;
    requestAnimationFrame(step);
  } else {
    history.replaceState(null, "", "#t=" + round(view.time, 2));
  }
}

function step(wall) {
  if (!view.playing) return;
  if (view.wallBefore !== null) {
    view.time = Math.min(last, view.time + (wall - view.wallBefore) / 1000 * view.speed);
  }
  view.wallBefore = wall;
  show();
  if (view.time >= last) setPlaying(false); else requestAnimationFrame(step);
}

function timeFromHash() {
  const match = /(?:^#|&)t=([-+0-9.eE]+)/.exec(location.hash);
  return match ? parseFloat(match[1]) : null;
}

scrub.min = first;
scrub.max = last;
scrub.addEventListener("input", () => seek(parseFloat(scrub.value)));
// the keys stay with the page after a click on the button
playButton.addEventListener("click", () => { setPlaying(!view.playing); playButton.blur(); });
document.getElementById("speed").addEventListener("change", e => { view.speed = parseFloat(e.target.value); });
timeline.addEventListener("click", e => {
  const box = timeline.getBoundingClientRect();
  seek(first + (e.clientX - box.left) / box.width * (last - first));
});
document.addEventListener("keydown", e => {
  if (["SELECT", "INPUT", "BUTTON"].includes(e.target.tagName)) return;   // they have keys of their own
  const index = sampleAt(view.time);
  if (e.key === " ") { setPlaying(!view.playing); e.preventDefault(); }
  else if (e.key === "ArrowRight") seek(times[Math.min(count - 1, index + 1)] / 1000);
  else if (e.key === "ArrowLeft") seek(times[Math.max(0, times[index] < view.time * 1000 ? index : index - 1)] / 1000);
});
window.addEventListener("hashchange", () => { const t = timeFromHash(); if (t !== null) seek(t); });
window.addEventListener("resize", () => { fitCanvas(); show(); });

setupDrawings();
fitCanvas();
seek(timeFromHash() ?? first);
