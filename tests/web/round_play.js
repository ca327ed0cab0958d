// Plays on the game table in the browser as a person does, from the screen's pixels only: a hand card
// played and followed to the floor, then whole rounds to their result, answering every question the
// round asks on the way.
'use strict';
const assert = require('assert');
const { Shot } = require('./pixels.js');
const table = require('./table_reading.js');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function tap(page, p) {
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await sleep(80);
  await page.mouse.up();
}

// The person's turn: the hand drawn full size and still for a moment (the deal has ended, no card is
// on its way). Null when it does not come within ms.
async function personsTurn(page, ms, say) {
  const until = Date.now() + ms;
  let last = null;
  while (Date.now() < until) {
    const shot = await Shot.take(page);
    const hand = table.handCards(shot);
    if (hand.length > 0 && !table.bigFrame(shot) && last && last.hand.join() === hand.join() &&
      shot.diff(last.shot, 0, 730, 540, 960) < 1.5)
      return { shot, hand };
    last = { shot, hand };
    await sleep(250);
  }
  say(`no turn of the person within ${ms} ms`);
  return null;
}

// A hand card played by a tap, followed: it leaves its place in the hand (the hand shows one card
// fewer) and lands on the floor, where a card looking like it lies now and did not before (on its
// match's slot or a slot of its own). Tries again while the computer is still moving.
async function playOneCardChecked(page, say, keep) {
  for (let attempt = 0; attempt < 6; attempt++) {
    const turn = await personsTurn(page, 20000, say);
    assert(turn, "the person's turn came");
    const { shot: before, hand } = turn;
    // A card that matches nothing when there is one: it goes alone to a free slot (a matching one
    // lands on its match, and may set off a bomb that plays three).
    const matching = hand.filter((s) => table.handCardMatches(before, table.handPlaces[s]));
    const alone = hand.filter((s) => !matching.includes(s));
    const s = (alone.length ? alone : matching)[0];
    const look = table.handCardLook(before, s);
    say(`hand ${hand.join(',')} (matching ${matching.join(',')}): tapping place ${s}`);
    keep(before, 'table');
    await tap(page, table.handPlaces[s]);
    let left = null;
    let landed = null;
    const until = Date.now() + 6000;
    while (Date.now() < until && !landed) {
      await sleep(60);
      const shot = await Shot.take(page);
      const now = table.handCards(shot);
      // Counted while the hand is still drawn full size (it goes small while the turn plays out).
      if (!left && !now.includes(s) && now.length === hand.length - 1) left = shot;
      const best = table.closestOnFloor(shot, look);
      if (left && best.distance < 0.12) {
        const there = table.lookDistance(look, table.floorCardLook(before, best.place));
        say(`closest floor card: slot ${best.place.slot} #${best.place.j} at ${best.distance.toFixed(3)}, ` +
          `before ${there.toFixed(3)}`);
        if (there > 0.2) landed = { shot, place: best.place };
      }
    }
    if (!left) {
      say('the tapped card did not leave the hand; the computer may still be moving');
      continue;
    }
    assert(landed, `the card played from place ${s} landed on the floor`);
    keep(landed.shot, 'card-played');
    return landed;
  }
  throw new Error('no tapped hand card was played');
}

// Answers whatever popup is up: the first of a choice's two cards, else the left button (stop, or
// the animal), which ends a round soonest.
async function answerPopup(page, say) {
  say('a popup: the first card of a choice');
  await tap(page, table.choiceCards[0]);
  await sleep(700);
  const shot = await Shot.take(page);
  if (table.bigFrame(shot) && !table.result(shot)) {
    say('still up: its left button');
    await tap(page, table.popupButtons.left);
    await sleep(700);
  }
}

// Plays on until the result of a round is up and takes touches (its picture still for a moment),
// through drawn rounds if any: taps a hand card in the person's turn and answers every question.
async function playToResult(page, ms, say, keep) {
  const until = Date.now() + ms;
  let still = null;
  let shot = null;
  while (Date.now() < until) {
    shot = await Shot.take(page);
    if (table.result(shot)) {
      if (still && shot.diff(still) < 0.5) return shot;
      still = shot;
      await sleep(400);
      continue;
    }
    still = null;
    if (table.bigFrame(shot)) {
      await answerPopup(page, say);
      continue;
    }
    const hand = table.handCards(shot);
    if (hand.length > 0) {
      const marked = hand.filter((s) => table.handCardMatches(shot, table.handPlaces[s]));
      const s = (marked.length ? marked : hand)[0];
      await tap(page, table.handPlaces[s]);
      await sleep(400);
      continue;
    }
    await sleep(300);
  }
  if (shot) keep(shot, 'failed-result');
  throw new Error(`no result within ${ms} ms`);
}

// The result's two pages: "확인" on the first, then "계속" on the second (its buttons change: the
// button row differs). Then the advertisement between rounds, which ends by itself, and the next
// round's deal: the hand full again. Returns the pictures of the second page and of the advertisement.
async function nextRoundFromResult(page, first, say) {
  await tap(page, table.popupButtons.right);
  let second = null;
  for (const until = Date.now() + 8000; Date.now() < until && !second;) {
    await sleep(300);
    const shot = await Shot.take(page);
    if (table.result(shot) && shot.diff(first, 20, 480, 520, 550) > 3) second = shot;
  }
  assert(second, "the result's first page gives way to its second after 확인");
  await sleep(600);
  await tap(page, table.popupButtons.right);
  let ad = null;
  for (const until = Date.now() + 15000; Date.now() < until && !ad;) {
    await sleep(200);
    const shot = await Shot.take(page);
    if (table.advertisement(shot)) ad = shot;
  }
  assert(ad, 'the advertisement comes between rounds after 계속');
  say('the advertisement is up; it ends by itself');
  for (const until = Date.now() + 20000; Date.now() < until;) {
    await sleep(300);
    const shot = await Shot.take(page);
    if (!table.advertisement(shot) && !table.bigFrame(shot) && table.handCards(shot).length >= 8)
      return { second, ad, deal: shot };
  }
  throw new Error('no new round was dealt after the advertisement');
}

module.exports = { tap, personsTurn, playOneCardChecked, playToResult, answerPopup, nextRoundFromResult };
