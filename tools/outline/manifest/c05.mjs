// Chunk 5, segments 2677-3308: the islands of the Canadian Arctic, the Commander and Aleutian
// Islands, the islands of the Bering Sea and of the Pacific coast, and the start of Greenland.
// Every polyline here has its first point and its bounds stated.
const isle = (name, seg, probe, first, box, extra = {}) =>
    ({ name, seg, closed: true, route: [{ f: `land@${probe}`, from: first }], at: [[seg[0] - 1, ...first]], box, ...extra });
const hand = (name, seg, pts, box, closed) =>
    ({ name, seg, closed, route: [{ ps: closed ? [...pts, pts[0]] : pts }], at: pts.map((p, i) => [seg[0] - 1 + i, ...p]), box, fit: false });
const entries = [
    isle('Baffin Island', [2677, 2788], '-70,68', [-90, 71.75], [-90, -61.42, 61.92, 73.83], { lq: 1,
        rows: { 2677: [-90, 71.75, -89, 71.33], 2678: [-89, 71.33, -88.25, 70.83] },
    }),
    isle('Bylot Island', [2789, 2798], '-78.5,73.3', [-80.5, 73.75], [-80.83, -76.42, 72.83, 73.83]),
    isle('Cornwallis Island', [2799, 2804], '-95,75.1', [-96.58, 75], [-96.58, -93.75, 74.67, 75.55]),
    isle('Devon Island', [2805, 2832], '-87,75.5', [-96.17, 77.03], [-96.25, -79.83, 74.42, 77.03], { lq: 1 }),
    isle('Axel Heiberg Island', [2833, 2852], '-91,79.5', [-95, 80], [-95, -85.92, 78.17, 81.25], { lq: 1 }),
    isle('Ellesmere Island', [2853, 2913], '-78,80', [-90.5, 81.5], [-90.5, -61.17, 76.17, 83.08], { lmax: 3.0, lq: 1 }),
    isle('Meighen Island', [2914, 2916], '-99.2,80.0', [-99.5, 79.9], [-99.5, -97.67, 79.75, 80.17]),
    isle('Ellef Ringnes Island', [2917, 2939], '-101.5,78.5', [-106.33, 79.2], [-106.33, -95.42, 77.75, 79.38]),
    isle('Cornwall Island', [2940, 2945], '-95.8,77.55', [-97, 77.67], [-97, -92.33, 77.35, 77.83]),
    isle('Lougheed Island', [2946, 2950], '-105.1,77.4', [-105.67, 77.67], [-105.67, -104, 77.08, 77.75]),
    isle('Bathurst Island', [2951, 2966], '-100,75.8', [-105, 76.58], [-105, -97.83, 75.07, 76.7]),
    isle('Byam Martin Island', [2967, 2969], '-104.2,75.25', [-104.75, 75.12], [-104.75, -103.58, 75.12, 75.47]),
    isle('Prince of Wales Island', [2970, 2988], '-99,72.5', [-102.92, 72.92], [-102.92, -96.25, 71.33, 74.13]),
    isle('Borden Island', [2989, 2995], '-111,78.4', [-113.75, 78.25], [-113.75, -108.92, 78.17, 78.58]),
    isle('Brock Island', [2996, 2999], '-114.8,77.9', [-115.5, 77.92], [-115.5, -114.08, 77.7, 78.08], {
        rows: { 2996: [-115.5, 77.92, -114.83, 77.7] },
    }),
    isle('Mackenzie King Island', [3000, 3006], '-111.5,77.7', [-113.58, 77.75], [-113.58, -110, 77.33, 78.03]),
    isle('Eglinton Island', [3007, 3011], '-118.5,75.8', [-119.5, 75.58], [-119.5, -117.75, 75.48, 76.13]),
    isle('Prince Patrick Island', [3012, 3027], '-119.5,76.6', [-124.17, 76.25], [-124.17, -115.5, 75.83, 77.58]),
    isle('Melville Island', [3028, 3057], '-110,75.5', [-117.75, 75.25], [-117.75, -105.67, 74.42, 76.8], { lq: 1 }),
    isle('Victoria Island', [3058, 3106], '-110,71', [-119, 71.6], [-119, -100.67, 68.58, 73.7], { fit: false, lq: 1 }),
    isle('Banks Island', [3107, 3125], '-121,73', [-125.25, 72.08], [-125.25, -115.08, 71.08, 74.5]),
    hand('Bering Island', [3126, 3126], [[165.83, 55.25], [166.67, 54.67]], [165.83, 166.67, 54.67, 55.25], false),
    isle('Attu Island', [3127, 3130], '172.9,52.9', [172.5, 52.92], [172.5, 173.33, 52.75, 53]),
    hand('Tanaga Island', [3131, 3132], [[-178.25, 51.92], [-177.83, 51.83], [-178.08, 51.58]], [-178.25, -177.83, 51.58, 51.92], false),
    hand('Adak Island', [3133, 3135], [[-176.92, 51.67], [-176.33, 51.75], [-176.58, 51.92]], [-176.92, -176.33, 51.67, 51.92], true),
    hand('Atka Island', [3136, 3137], [[-174.83, 52.08], [-174.42, 52.42], [-174.17, 52.25]], [-174.83, -174.17, 52.08, 52.42], false),
    isle('Umnak Island', [3138, 3142], '-168.5,53.2', [-169.17, 52.75], [-169.17, -168, 52.75, 53.58]),
    isle('Unalaska Island', [3143, 3148], '-166.8,53.8', [-167.67, 53.33], [-167.67, -166.42, 53.33, 54]),
    isle('St. Lawrence Island', [3149, 3155], '-170.3,63.4', [-171.75, 63.67], [-171.75, -168.83, 63.08, 63.67]),
    isle('Nunivak Island', [3156, 3162], '-166.3,60.1', [-167.42, 60.17], [-167.42, -165.5, 59.83, 60.33]),
    {
        name: 'Kodiak Island with Afognak', seg: [3163, 3173], closed: true,
        route: [{ close: 0.08, win: [-155.2, -151.6, 56.5, 58.8], from: [-154.83, 57.25] }],
        at: [[3162, -154.83, 57.25]], box: [-154.83, -152.08, 56.75, 58.42],
    },
    {
        name: 'the Queen Charlotte Islands', seg: [3174, 3185], closed: true,
        route: [{ close: 0.08, win: [-133.6, -130.5, 51.6, 54.5], from: [-133.08, 54.17] }],
        at: [[3173, -133.08, 54.17]], box: [-133.08, -131, 52, 54.17],
    },
    isle('Vancouver Island', [3186, 3204], '-125.5,49.6', [-128.33, 50.67], [-128.33, -123.17, 48.33, 50.83]),
];

// The islands between Baffin Island and Greenland carry their latitudes at whole arc-minutes
// (their longitudes stay on the 5-minute steps); the pairs that nearly touch, Ellesmere and Vancouver Island stay on the grid.
export default entries.map((e) => (e.seg[0] >= 2789 && e.seg[1] <= 3204 && !/Victoria|Banks|Ellef Ringnes|Cornwall Island|Ellesmere|Vancouver/.test(e.name) ? { latGrid: 60, ...e } : e));
