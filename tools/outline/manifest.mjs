// The manifest of the world outline: one entry per polyline, in list order.
//
// Each entry:
//   name    what the polyline outlines
//   seg     [first, last] segment numbers (1-based) in the list
//   closed  true for a ring (it ends on its first point; turned counter-clockwise)
//   route   how to walk the sources: { f: feature, from, to, dir } walks a source ring or path
//           from the point nearest `from` to the point nearest `to` (dir -1 walks against the
//           ring's counter-clockwise sense; no `to` walks the whole ring); { p } and { ps } are
//           hand-placed points. Straight steps between items are the joins across straits.
//           Features: 'land@x,y' the Natural Earth 1:50m land ring containing (x, y);
//           'land~@x,y' the ring passing nearest (x, y) (for rings cut at the 180th meridian);
//           'lakes50@x,y', 'lakes110@x,y' the 1:50m or 1:110m lake; 'lakes50+@a;b' the union of
//           lakes; 'hand:name' a ring digitised by hand at 5 arc-minutes (below).
//   rows    { n: [x1, y1, x2, y2] } rows of the list that are fixed exactly
//   pins    [n, x, y, opts?]: segment n ends exactly at (x, y); the segments between two pins
//           are simplified from the route to exactly their number. opts.lmax/lmin override the
//           length limits for the segments up to this pin.
//   box     [west, east, south, north]: the polyline's exact bounds (small features are
//           stretched to it before snapping unless fit is false)
//   lmin, lmax  length limits (degrees) for this polyline instead of its chunk's
//   at      [n, x, y]: segment n ends exactly at (x, y) (n = first - 1 names the first point)
//   via     [[x, y], ...]: points the polyline passes exactly, placed at the vertex in proportion to
//           the way along the route (touches with another polyline; a point listed twice is
//           passed twice, in route order)
//   grid, latGrid  60 holds both values, or the latitudes only, at whole arc-minutes instead of
//           the 5-minute grid
//   lp      a price on segment length in the simplification (also per chunk in common.mjs):
//           higher values cut across small inlets and shorten the rows
//   lq      a price on the square of segment length (also per chunk): higher values even out the
//           rows' lengths, fewer very long and very short ones, which lowers the mean length
//   loose   the `at` points of a hand-placed outline are not stated: the value-form pass may move them
import { chunks, touches, overlaps, forms, offGrid, lengthRows } from './manifest/common.mjs';
import hand from './manifest/hand.mjs';
import c01 from './manifest/c01.mjs';
import c02 from './manifest/c02.mjs';
import c03 from './manifest/c03.mjs';
import c04 from './manifest/c04.mjs';
import c05 from './manifest/c05.mjs';
import c06 from './manifest/c06.mjs';
import c09 from './manifest/c09.mjs';
import c10 from './manifest/c10.mjs';
import c11 from './manifest/c11.mjs';
import c12 from './manifest/c12.mjs';

export default { chunks, touches, overlaps, forms, offGrid, lengthRows, hand, lines: [...c01, ...c02, ...c03, ...c04, ...c05, ...c06, ...c09, ...c10, ...c11, ...c12] };
