#!/usr/bin/env python3
"""Composes the characters' figures from rounded primitives and writes them into the content files.

Each figure is a tree of MeshRenderer parts under pivots the pose components move ("ArmL", "ArmR",
"LegL", "LegR" for people; "Body", "Head", "Tail", "LegFL" ... for the dog). Only the children list of
the object a figure belongs to is rewritten; the rest of each file keeps its layout.

    python3 tools/figures/compose_figures.py        # from the repository root
"""
import json
import sys


def part(name, shape, at, size, color, emission=None, rot=None, children=None):
    mat = {"color": list(color) + ([1] if len(color) == 3 else [])}
    if emission:
        mat["emission"] = list(emission)
    tr = {"position": list(at), "scale": list(size)}
    if rot:
        tr["rotation"] = list(rot)
    o = {"name": name, "transform": tr,
         "components": [{"type": "MeshRenderer", "shape": shape, "material": mat}]}
    if children:
        o["children"] = children
    return o


def pivot(name, at, children, rot=None):
    tr = {"position": list(at)}
    if rot:
        tr["rotation"] = list(rot)
    return {"name": name, "transform": tr, "components": [], "children": children}


def person(skin, hair, top, legs, shoes, coat=None, eyes_closed=False, glasses=False, iris=(0.25, 0.18, 0.1)):
    """A grown-up of about 1.78 m standing on y = 0, facing +z: the parts a look holds."""
    p = []
    if coat:
        p.append(part("Coat", "Cylinder", (0, 1.0, 0), (0.46, 0.42, 0.3), coat))
    p += [
        part("Torso", "Capsule", (0, 1.2, 0), (0.42, 0.3, 0.25), top),
        part("Belt", "Box", (0, 0.9, 0), (0.37, 0.08, 0.23), legs),
        part("Neck", "Cylinder", (0, 1.5, 0), (0.1, 0.06, 0.1), skin),
        part("Head", "Sphere", (0, 1.64, 0), (0.23, 0.27, 0.25), skin),
        part("Hair", "Sphere", (0, 1.705, -0.02), (0.25, 0.18, 0.27), hair),
        part("HairBack", "Sphere", (0, 1.63, -0.05), (0.245, 0.24, 0.21), hair),
        part("EarL", "Sphere", (-0.115, 1.64, 0), (0.03, 0.06, 0.045), skin),
        part("EarR", "Sphere", (0.115, 1.64, 0), (0.03, 0.06, 0.045), skin),
        part("Nose", "Sphere", (0, 1.622, 0.122), (0.04, 0.05, 0.04), [c * 0.92 for c in skin]),
        part("Mouth", "Box", (0, 1.582, 0.11), (0.07, 0.012, 0.012), (0.55, 0.25, 0.25)),
        part("BrowL", "Box", (-0.05, 1.69, 0.112), (0.06, 0.012, 0.012), hair),
        part("BrowR", "Box", (0.05, 1.69, 0.112), (0.06, 0.012, 0.012), hair),
    ]
    for side, x in (("L", -0.05), ("R", 0.05)):
        if eyes_closed:
            p.append(part("Lid" + side, "Box", (x, 1.655, 0.112), (0.05, 0.008, 0.012), [c * 0.7 for c in skin]))
        else:
            p.append(part("White" + side, "Sphere", (x, 1.655, 0.105), (0.05, 0.034, 0.025), (0.95, 0.95, 0.92)))
            p.append(part("Eye" + side, "Sphere", (x, 1.655, 0.117), (0.022, 0.024, 0.01), iris, emission=(0.05, 0.04, 0.03)))
    if glasses:
        p.append(part("Glasses", "Box", (0, 1.66, 0.125), (0.19, 0.05, 0.008), (0.15, 0.15, 0.17)))
    for side, x in (("L", -0.26), ("R", 0.26)):
        p.append(pivot("Arm" + side, (x, 1.42, 0), [
            part("Sleeve", "Capsule", (0, -0.16, 0), (0.11, 0.17, 0.11), coat or top),
            part("Forearm", "Capsule", (0, -0.44, 0), (0.09, 0.15, 0.09), coat or top),
            part("Hand", "Sphere", (0, -0.63, 0.01), (0.085, 0.1, 0.07), skin),
        ]))
    for side, x in (("L", -0.1), ("R", 0.1)):
        p.append(pivot("Leg" + side, (x, 0.88, 0), [
            part("Thigh", "Capsule", (0, -0.22, 0), (0.15, 0.23, 0.15), legs),
            part("Shin", "Capsule", (0, -0.6, 0), (0.12, 0.2, 0.12), legs),
            part("Shoe", "Box", (0, -0.84, 0.05), (0.12, 0.07, 0.26), shoes),
        ]))
    return p


def dog_model():
    fur, dark, belly = (0.58, 0.38, 0.2), (0.3, 0.18, 0.09), (0.78, 0.6, 0.4)

    def leg(name, at, back):
        parts = [part("Leg", "Capsule", (0, -0.17, 0), (0.085, 0.17, 0.085), fur),
                 part("Paw", "Sphere", (0, -0.33, 0.025), (0.1, 0.06, 0.13), belly)]
        if back:
            parts.insert(0, part("Thigh", "Sphere", (0, -0.04, 0), (0.13, 0.2, 0.16), fur))
        return pivot(name, at, parts)

    head = pivot("Head", (0, 0.12, 0.38), [
        part("Skull", "Sphere", (0, 0.08, 0.06), (0.24, 0.22, 0.25), fur),
        part("Snout", "Capsule", (0, 0.02, 0.22), (0.12, 0.09, 0.11), belly, rot=(90, 0, 0)),
        part("Nose", "Sphere", (0, 0.05, 0.31), (0.06, 0.045, 0.045), (0.06, 0.05, 0.05)),
        part("Tongue", "Box", (0, -0.02, 0.27), (0.045, 0.012, 0.06), (0.85, 0.35, 0.4)),
        part("WhiteL", "Sphere", (-0.06, 0.13, 0.165), (0.05, 0.045, 0.03), (0.92, 0.9, 0.85)),
        part("WhiteR", "Sphere", (0.06, 0.13, 0.165), (0.05, 0.045, 0.03), (0.92, 0.9, 0.85)),
        part("EyeL", "Sphere", (-0.06, 0.13, 0.18), (0.028, 0.03, 0.012), (0.1, 0.06, 0.03), emission=(0.08, 0.05, 0.02)),
        part("EyeR", "Sphere", (0.06, 0.13, 0.18), (0.028, 0.03, 0.012), (0.1, 0.06, 0.03), emission=(0.08, 0.05, 0.02)),
        part("BrowL", "Sphere", (-0.06, 0.165, 0.15), (0.06, 0.025, 0.04), dark),
        part("BrowR", "Sphere", (0.06, 0.165, 0.15), (0.06, 0.025, 0.04), dark),
        part("EarL", "Sphere", (-0.12, 0.1, 0.02), (0.05, 0.17, 0.1), dark, rot=(0, 0, 18)),
        part("EarR", "Sphere", (0.12, 0.1, 0.02), (0.05, 0.17, 0.1), dark, rot=(0, 0, -18)),
        part("Collar", "Cylinder", (0, -0.05, -0.02), (0.2, 0.03, 0.18), (0.75, 0.12, 0.12)),
        part("Tag", "Sphere", (0, -0.09, 0.07), (0.04, 0.04, 0.015), (0.9, 0.75, 0.3), emission=(0.15, 0.1, 0.02)),
    ])
    body = pivot("Body", (0, 0.45, 0), [
        part("Torso", "Capsule", (0, 0, 0), (0.3, 0.38, 0.27), fur, rot=(90, 0, 0)),
        part("Chest", "Sphere", (0, 0.02, 0.25), (0.3, 0.3, 0.28), fur),
        part("Belly", "Capsule", (0, -0.08, 0), (0.22, 0.28, 0.14), belly, rot=(90, 0, 0)),
        part("Patch", "Sphere", (0.06, 0.1, -0.1), (0.2, 0.1, 0.26), dark),
        head,
        pivot("Tail", (0, 0.1, -0.36), [part("TailMesh", "Capsule", (0, 0, -0.15), (0.05, 0.16, 0.05), fur, rot=(90, 0, 0))]),
        leg("LegFL", (-0.11, -0.08, 0.28), False),
        leg("LegFR", (0.11, -0.08, 0.28), False),
        leg("LegBL", (-0.11, -0.08, -0.28), True),
        leg("LegBR", (0.11, -0.08, -0.28), True),
    ])
    return [pivot("Model", (0, 0, 0), [body])]


def recolour(tree, colours, emissions=None):
    """A copy of a figure's parts with the colours of the named parts changed (names may repeat
    under the limbs: every part of that name takes the colour)."""
    import copy
    out = copy.deepcopy(tree)

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "MeshRenderer" and o["name"] in colours:
                c["material"]["color"] = list(colours[o["name"]]) + [1]
                if emissions and o["name"] in emissions:
                    c["material"]["emission"] = list(emissions[o["name"]])
                elif "emission" in c["material"] and emissions is not None and o["name"] in colours:
                    del c["material"]["emission"]
        for ch in o.get("children", []):
            walk(ch)
    for o in out:
        walk(o)
    return out


def gloomling_parts():
    """The parts of Gloomling's own figure (its plain look in the game scene)."""
    s = open("content/scenes/GamePlay.json").read()
    a, b = object_span(s, "SimpleMode")
    return json.loads(s[a:b])["children"]


# --- splicing into the content files -------------------------------------------------------------

def scan_value_end(s, i):
    """Index just past the JSON value starting at s[i] ('[' or '{')."""
    depth, in_str, esc = 0, False, False
    for k in range(i, len(s)):
        c = s[k]
        if in_str:
            if esc:
                esc = False
            elif c == "\\":
                esc = True
            elif c == '"':
                in_str = False
            continue
        if c == '"':
            in_str = True
        elif c in "[{":
            depth += 1
        elif c in "]}":
            depth -= 1
            if depth == 0:
                return k + 1
    raise ValueError("unbalanced JSON")


def object_span(s, name):
    """The text span of the one object named `name`."""
    key = '"name": "%s"' % name
    at = s.find(key)
    if at < 0 or s.find(key, at + 1) >= 0:
        raise SystemExit("expected exactly one object named %r" % name)
    # Walk back to the brace that opens this object.
    depth, k = 0, at
    while k > 0:
        k -= 1
        if s[k] == "}":
            depth += 1
        elif s[k] == "{":
            if depth == 0:
                break
            depth -= 1
    return k, scan_value_end(s, k)


def rewrite_object(path, name, change):
    s = open(path).read()
    a, b = object_span(s, name)
    obj = json.loads(s[a:b])
    change(obj)
    line_start = s.rfind("\n", 0, a) + 1
    indent = a - line_start
    text = json.dumps(obj, indent=2).replace("\n", "\n" + " " * indent)
    open(path, "w").write(s[:a] + text + s[b:])


def main():
    level14 = "content/levels/level14.json"
    lab = "content/scenes/CrazyScientistGamePlay.json"

    def dog(o):
        o["children"] = [c for c in o.get("children", []) if c["name"] != "Model"]
        o["children"][:0] = dog_model()
    rewrite_object(level14, "Dog", dog)

    def assistant(o):
        kept = [c for c in o.get("children", []) if c["name"] not in ("Body", "Head", "Figure")]
        look = pivot("Look", (0, 0, 0), person(skin=(0.9, 0.76, 0.64), hair=(0.45, 0.27, 0.12),
                                                top=(0.35, 0.25, 0.45), legs=(0.2, 0.2, 0.26),
                                                shoes=(0.1, 0.08, 0.07), coat=(0.92, 0.93, 0.95), glasses=True))
        o["children"] = [pivot("Figure", (0, 0, 0), [look])] + kept
        comps = [c for c in o["components"] if c["type"] != "CharacterPose"]
        comps.append({"type": "CharacterPose", "animator": "ScientistLab/Assistant", "model": "ScientistLab/Assistant/Figure"})
        o["components"] = comps
    rewrite_object(lab, "Assistant", assistant)

    def table(o):
        kept = [c for c in o.get("children", []) if c["name"] not in ("PatientBody", "PatientHead", "Patient")]
        # Lying on the back along the table, the head towards -x and past the sheet's end: the outer
        # turn lays the figure's height along -x, the inner one turns its face to the ceiling.
        lying = pivot("Patient", (0.86, 0.59, 0), [
            pivot("Look", (0, 0, 0), person(skin=(0.72, 0.74, 0.66), hair=(0.2, 0.18, 0.16), top=(0.6, 0.68, 0.62),
                                            legs=(0.6, 0.68, 0.62), shoes=(0.72, 0.74, 0.66), eyes_closed=True),
                  rot=(0, 90, 0))], rot=(0, 0, 90))
        o["children"] = kept[:1] + [lying] + kept[1:]
    rewrite_object(lab, "OperatingTable", table)

    # Level 6's fight: Gloomling's own figure, first possessed (ashen skin, dark clothes, burning red
    # eyes), then freed (his usual colours, the eyes a child's again).
    base = gloomling_parts()
    possessed = recolour(base, {"Head": (0.42, 0.4, 0.42), "Nose": (0.4, 0.37, 0.4), "Neck": (0.4, 0.38, 0.4),
                                "Hand": (0.4, 0.38, 0.4), "Body": (0.1, 0.05, 0.08), "Sleeve": (0.1, 0.05, 0.08),
                                "Collar": (0.2, 0.04, 0.06), "Shorts": (0.06, 0.04, 0.06),
                                "SocketL": (0.08, 0.02, 0.03), "SocketR": (0.08, 0.02, 0.03),
                                "EyeL": (1.0, 0.15, 0.05), "EyeR": (1.0, 0.15, 0.05)},
                         {"EyeL": (1.0, 0.12, 0.02), "EyeR": (1.0, 0.12, 0.02)})
    freed = recolour(base, {"EyeL": (0.12, 0.1, 0.1), "EyeR": (0.12, 0.1, 0.1),
                            "SocketL": (0.75, 0.68, 0.62), "SocketR": (0.75, 0.68, 0.62)}, {})

    def fighter(o):
        for look in o["children"]:
            if look["name"] == "Possessed":
                look["children"] = possessed
            elif look["name"] == "Freed":
                look["children"] = freed
    rewrite_object("content/levels/level06.json", "Figure", fighter)


if __name__ == "__main__":
    sys.exit(main())
