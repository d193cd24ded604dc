// Features digitised by hand at 5 arc-minutes, where neither Natural Earth layer has them.
// Rings, any orientation (they are turned counter-clockwise).
export default {
    // Lake Winnipegosis, from its south-eastern end where it meets Lake Manitoba's ring
    winnipegosis: [
        [-99.67, 51.58], [-99.58, 51.92], [-99.75, 52.33], [-99.83, 52.67], [-100.0, 52.92], [-100.08, 53.17],
        [-100.33, 53.08], [-100.25, 52.83], [-100.08, 52.5], [-100.0, 52.17], [-99.83, 51.83],
    ],
    // Lake Manitoba, from its north-western end
    manitoba: [
        [-99.67, 51.58], [-99.25, 51.17], [-98.92, 50.92], [-98.92, 50.5], [-98.58, 50.17], [-98.17, 50.25],
        [-98.25, 50.58], [-98.67, 50.92], [-98.83, 51.25], [-99.25, 51.58],
    ],
    // Lake Chad at its larger, open-water extent (Natural Earth draws only the remnant)
    chad: [
        [13.08, 13.58], [13.5, 13.08], [14, 12.75], [14.5, 12.42], [14.92, 12.58], [15.08, 12.92], [14.92, 13.33],
        [14.58, 13.58], [14.33, 13.92], [14.08, 14.25], [13.67, 14.33], [13.33, 14.08], [13.17, 13.92], [13, 13.75],
    ],
};
