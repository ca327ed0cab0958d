// What a player sees on the game table, read from a screenshot's pixels (540 x 960, the game's
// aspect): the hand's cards and which of them match the floor, the floor's cards, an in-round popup
// and the round's result. Places are the table's own layout halved (the game draws 1080 x 1920).
'use strict';

const luma = ([r, g, b]) => 0.3 * r + 0.59 * g + 0.11 * b;
const gold = ([r, g, b]) => r > 200 && g > 150 && b < 140;

// The person's hand: ten places, seven in the bottom row and three above, each card 73 x 113.
const handPlaces = [];
for (let s = 0; s < 10; s++) handPlaces.push({ x: 42 + 76 * (s % 7), y: s < 7 ? 900 : 788 });

// The floor's twelve slots (the middle of a slot's bottom card); each card on a slot lies 9 px to
// the right and below the one under it. A floor card is 66 x 95.
const slotX = [100, 360, 100, 360, 720, 980, 720, 980, 230, 850, 338, 958];
const slotY = [1394, 1394, 814, 814, 1394, 1394, 814, 814, 1104, 1104, 1194, 1194];
const floorPlaces = [];
for (let slot = 0; slot < 12; slot++)
  for (let j = 0; j < 4; j++)
    floorPlaces.push({ slot, j, x: slotX[slot] / 2 + 9 * j, y: (1920 - slotY[slot]) / 2 + 9 * j });

// The hand's empty background in the night look, an even bluish grey (its glow at the very bottom is
// left out); the darkest card art (the hills of August) is redder.
const handBackground = ([r, g, b]) =>
  Math.abs(r - 45) < 12 && Math.abs(g - 46) < 12 && Math.abs(b - 54) < 12 && b > r + 3 && g >= r - 1;

// Whether a full-size hand card lies at place p: its face, border or art, not the background, fills
// the place up to its top edge (the computer's turn shows the hand smaller and lower, which does not
// reach it).
function handCardAt(shot, p) {
  let card = 0;
  let n = 0;
  for (let dy = -46; dy <= 26; dy += 8)
    for (let dx = -28; dx <= 28; dx += 7) {
      n++;
      if (!handBackground(shot.rgb(p.x + dx, p.y + dy))) card++;
    }
  let top = 0;
  for (let dx = -28; dx <= 28; dx += 14) if (!handBackground(shot.rgb(p.x + dx, p.y - 46))) top++;
  return card >= 0.8 * n && top >= 3;
}

// Whether the card at place p takes a floor card: in the person's turn the cards that match nothing
// are drawn dimmed (at most about 150 of 255), the others at full brightness.
function handCardMatches(shot, p) {
  let bright = 0;
  for (let dy = -46; dy <= 50; dy += 8)
    for (let dx = -28; dx <= 28; dx += 7) if (luma(shot.rgb(p.x + dx, p.y + dy)) > 190) bright++;
  return bright >= 8;
}

// The places of the hand that hold a card drawn full size: the person's turn, or the deal.
const handCards = (shot) => handPlaces.map((p, s) => (handCardAt(shot, p) ? s : -1)).filter((s) => s >= 0);

// A card's look that does not depend on its size: the mean colour of a 3 x 4 grid of cells over the
// inner part of its face (the border and the hand's mark left out), divided by the face's mean
// brightness, so that a card drawn dimmed (it matches nothing) looks like itself.
function cardLook(shot, x, y, halfW, halfH) {
  const cells = [];
  let total = 0;
  for (let cy = 0; cy < 4; cy++)
    for (let cx = 0; cx < 3; cx++) {
      const c = [0, 0, 0];
      let n = 0;
      for (let fy = 0.15; fy < 1; fy += 0.3)
        for (let fx = 0.15; fx < 1; fx += 0.3) {
          const px = x - 0.75 * halfW + ((cx + fx) / 3) * 1.5 * halfW;
          const py = y - 0.8 * halfH + ((cy + fy) / 4) * 1.6 * halfH;
          const rgb = shot.rgb(px, py);
          for (let k = 0; k < 3; k++) c[k] += rgb[k];
          n++;
        }
      cells.push(c.map((v) => v / n));
      total += (c[0] + c[1] + c[2]) / n;
    }
  const mean = total / cells.length / 3 || 1;
  return cells.map((c) => c.map((v) => v / mean));
}
function lookDistance(a, b) {
  let d = 0;
  for (let i = 0; i < a.length; i++) for (let k = 0; k < 3; k++) d += Math.abs(a[i][k] - b[i][k]);
  return d / (a.length * 3);
}
const handCardLook = (shot, s) => cardLook(shot, handPlaces[s].x, handPlaces[s].y, 36, 56);
const floorCardLook = (shot, p) => cardLook(shot, p.x, p.y, 33, 47);

// The floor place whose card looks most like `look`, with its distance.
function closestOnFloor(shot, look) {
  let best = { place: null, distance: Infinity };
  for (const p of floorPlaces) {
    const d = lookDistance(look, floorCardLook(shot, p));
    if (d < best.distance) best = { place: p, distance: d };
  }
  return best;
}

// An in-round popup or the result: the large frame over the middle of the table, its gold top edge
// from side to side.
function bigFrame(shot) {
  for (const y of [256, 257, 258]) {
    let n = 0;
    let on = 0;
    for (let x = 40; x <= 500; x += 20) {
      n++;
      if (gold(shot.rgb(x, y))) on++;
    }
    if (on >= 0.9 * n) return true;
  }
  return false;
}

// The result: its frame, and above it the dark band that explains the points.
function result(shot) {
  if (!bigFrame(shot)) return false;
  let n = 0;
  let on = 0;
  for (let x = 20; x <= 520; x += 20) {
    n++;
    const [r, g, b] = shot.rgb(x, 236);
    if (r < 45 && g < 50 && b < 60) on++;
  }
  return on >= 0.85 * n;
}

// The simulated advertisement between rounds: its red-framed cream card in the middle of the screen.
function advertisement(shot) {
  const red = ([r, g, b]) => r > 110 && r < 170 && g < 50 && b < 60;
  const cream = ([r, g, b]) => r > 220 && g > 205 && b > 160 && b < 205;
  return [[80, 480], [460, 480], [270, 270], [270, 700]].every((p) => red(shot.rgb(...p))) &&
    [[100, 300], [440, 660], [270, 330]].every((p) => cream(shot.rgb(...p)));
}

// The answers of a popup: its two buttons, the two cards of a choice, the result's middle button.
const popupButtons = { left: { x: 135, y: 515 }, right: { x: 400, y: 515 }, middle: { x: 270, y: 515 } };
const choiceCards = [{ x: 200, y: 436 }, { x: 340, y: 436 }];

// The person's money, on the lower heads-up bar.
const personMoney = [300, 635, 535, 675];
const floorRegion = [0, 195, 540, 620];

module.exports = {
  handPlaces,
  floorPlaces,
  handCards,
  handCardMatches,
  handCardLook,
  floorCardLook,
  lookDistance,
  closestOnFloor,
  bigFrame,
  result,
  advertisement,
  popupButtons,
  choiceCards,
  personMoney,
  floorRegion,
};
