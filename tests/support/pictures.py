"""Pictures of windows for the real-program tests: an RGB picture read from a PPM file, areas of
it compared pixel for pixel and found again in another picture."""

# Anti-aliased pixels in which two platforms' text rendering may differ; a result written or
# not differs in hundreds.
MISMATCHES = 40


class Picture:
    """An RGB picture: width, height and rows of bytes."""

    def __init__(self, ppm):
        # The header: P6, width, height, the largest value; comments from "#" to the line end.
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            if ppm[at:at + 1] == b"#":
                at = ppm.index(b"\n", at) + 1
                continue
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        rest = ppm[at:]
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        data = rest[1:]
        row = self.width * 3
        self.rows = [data[y * row:(y + 1) * row] for y in range(self.height)]

    def area(self, x, y, width, height):
        return [r[x * 3:(x + width) * 3] for r in self.rows[y:y + height]]

    def find(self, area):
        """The top-left corner where `area` (rows of bytes) stands in the picture, or None.
        The two platforms' text rendering may differ in a few anti-aliased pixels: the place
        is the one where most of the area's rows stand unchanged, and at most MISMATCHES
        pixels of the area may differ there."""
        votes = {}
        for k in range(0, len(area), 3):
            for y, row in enumerate(self.rows):
                start = row.find(area[k])
                while start >= 0:
                    if start % 3 == 0:
                        place = (start // 3, y - k)
                        votes[place] = votes.get(place, 0) + 1
                    start = row.find(area[k], start + 1)
        if not votes:
            return None
        (x, top), _ = max(votes.items(), key=lambda item: item[1])
        if top < 0 or top + len(area) > self.height:
            return None
        if mismatches(self.area(x, top, len(area[0]) // 3, len(area)), area) > MISMATCHES:
            return None
        return x, top


def mismatches(one, other):
    """How many pixels of two equally large areas differ."""
    count = 0
    for a, b in zip(one, other):
        if a != b:
            count += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
    return count
