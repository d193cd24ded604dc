// Chunk 3 ends with the first 20 segments of Great Bear Lake (its ring closes in chunk 4).
export default [
    {
        name: 'Great Bear Lake', seg: [2053, 2077], closed: true,
        route: [{ f: 'lakes50@-121,66', from: [-125.08, 66.08] }], fit: false,
        rows: {
            2053: [-125.08, 66.08, -123.58, 66.13], 2071: [-120.5, 66.42, -119.75, 66.67], 2072: [-119.75, 66.67, -118.92, 66.92],
            2073: [-118.92, 66.92, -120, 67.08], 2074: [-120, 67.08, -121.33, 66.75], 2075: [-121.33, 66.75, -122.67, 66.58],
        },
        // the one point of the ring at 0.01-degree steps
        at: [[2076, -123.83, 66.37]],
    },
];
