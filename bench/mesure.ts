// Timing of pure functions for the benchmarks: best of several batches, each long enough (~40 ms)
// for the clock to be meaningful. The machine is shared, so the fastest batch is the one least
// disturbed by other work; the median is given beside it.

export interface Mesure {
  min: number;
  mediane: number;
}

export function mesurer(f: () => unknown): Mesure {
  for (let t0 = performance.now(); performance.now() - t0 < 100; ) f();
  let parLot = 1;
  for (let t0 = performance.now(); performance.now() - t0 < 40; parLot *= 2) for (let i = 0; i < parLot; i++) f();
  const lots: number[] = [];
  for (let l = 0; l < 9; l++) {
    const t0 = performance.now();
    for (let i = 0; i < parLot; i++) f();
    lots.push((performance.now() - t0) / parLot);
  }
  lots.sort((a, b) => a - b);
  return { min: lots[0], mediane: lots[Math.floor(lots.length / 2)] };
}

