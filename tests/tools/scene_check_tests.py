#!/usr/bin/env python3
"""The scene library's check against the game's type table: what it refuses, how it names the place,
and that a refused scene is not written. FD_FAMILYDAY names the familyday program to read the table from."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))

import scene_lib  # noqa: E402
from scene_lib import button, obj, ref  # noqa: E402


def controller(*components):
    return obj("GameController", id="gm", components=[{"type": "GameManager"}, *components])


def with_targets(*objects):
    """A scene with a controller, a text, a picture and whatever the case adds."""
    return [controller(),
            obj("Text", id="text", components=[{"type": "TextLabel"}]),
            obj("Picture", id="picture", components=[{"type": "ImageWidget"}]),
            *objects]


class Refusals(unittest.TestCase):
    def test_each_mistake_is_named_with_object_and_field(self):
        cases = [
            ("unknown type", with_targets(obj("Thing", components=[{"type": "RigidBdy"}])),
             "object 'Thing' (line {line}): unknown component type 'RigidBdy' (did you mean 'RigidBody'?)"),
            ("unknown field", with_targets(obj("Thing", components=[{"type": "RigidBody", "mas": 2}])),
             "component RigidBody: unknown field 'mas' (did you mean 'mass'?)"),
            ("float given a text", with_targets(obj("Thing", components=[{"type": "RigidBody", "mass": "2"}])),
             "component RigidBody: field 'mass': expected a number, got \"2\""),
            ("int given a float", with_targets(obj("Cam", components=[{"type": "Camera", "depth": 1.5}])),
             "component Camera: field 'depth': expected an integer, got 1.5"),
            ("int out of range", with_targets(obj("Cam", components=[{"type": "Camera", "depth": 2 ** 31}])),
             "field 'depth': integer 2147483648 is out of range (-2147483648 to 2147483647)"),
            ("bool given a number", with_targets(obj("Thing", components=[{"type": "Button", "interactable": 1}])),
             "component Button: field 'interactable': expected true or false, got 1"),
            ("vector of the wrong size", with_targets(obj("Thing", components=[{"type": "BoxCollider", "size": [1, 2]}])),
             "component BoxCollider: field 'size': expected a list of 3 numbers, got [1, 2]"),
            ("enum name unknown", with_targets(obj("Thing", components=[{"type": "RigidBody", "constraints": "Frozen"}])),
             "field 'constraints': expected one of None, FreezeAll, FreezeRotation, got \"Frozen\""),
            ("enabled given a text", with_targets(obj("Thing", components=[{"type": "Canvas", "enabled": "no"}])),
             "component Canvas: field 'enabled': expected true or false, got \"no\""),
            ("reference to an id the scene lacks",
             [controller(), obj("Box", id="infobox", components=[{"type": "ImageWidget"}]),
              obj("Other", components=[{"type": "SuccessBanner", "BannerImage": ref("infobx")}])],
             "component SuccessBanner: field 'BannerImage': unknown id '#infobx' (did you mean 'infobox'?)"),
            ("reference to an object without the component",
             with_targets(obj("Other", components=[{"type": "SuccessBanner", "BannerImage": ref("text")}])),
             "field 'BannerImage': object #text has no ImageWidget component"),
            ("array element of the wrong kind",
             with_targets(obj("Other", components=[{"type": "SuccessBanner", "BannerSprites": ["A", 7]}])),
             "component SuccessBanner: field 'BannerSprites'[1]: expected a sprite name, got 7"),
            ("record field unknown",
             with_targets(obj("Talks", components=[{"type": "L1Statements", "L2_Talk1": [{"Dialog": "Hi"}]}])),
             "field 'L2_Talk1'[0]: unknown field 'Dialog' of L1Statements.Talk (did you mean 'Dialogue'?)"),
            ("click binding to an unknown operation",
             with_targets(button("OK", "ok", "GameManager.InfoOk", (0.5, 0.5))),
             "field 'onClick'[0]: click binding: GameManager has no operation 'InfoOk' (did you mean 'InfoOK'?)"),
            ("click binding without the int its operation takes",
             with_targets(obj("Pedals", id="pedals", components=[{"type": "DriveControls"}]),
                          button("Gas", "gas", "DriveControls.Throttle", (0.5, 0.5), target="pedals")),
             "click binding: DriveControls.Throttle takes an int \"arg\""),
            ("click binding to an object without the type",
             with_targets(button("OK", "ok", "GameManager.InfoOK", (0.5, 0.5), target="text")),
             "click binding target #text has no GameManager component"),
            ("mesh name unknown", with_targets(obj("M", components=[{"type": "MeshFilter", "mesh": "Cone"}])),
             "field 'mesh': expected a built-in mesh (Cube, Plane, Quad) or mesh arrays, got \"Cone\""),
            ("object key misspelt", with_targets({"name": "Raw", "transfrom": {"position": [0, 0, 0]}}),
             "object 'Raw': unknown object key 'transfrom' (did you mean 'transform'?)"),
            ("transform value of the wrong kind", with_targets({"name": "Raw", "transform": {"scale": 2}}),
             "object 'Raw': transform scale: expected a list of 3 numbers, got 2"),
            ("duplicate id", with_targets(obj("Again", id="text")), "object 'Again' (line {line}): duplicate id '#text'"),
        ]
        for what, scene, fragment in cases:
            with self.subTest(what):
                errors = scene_lib.check_scene(scene, generator=scene_lib._shown_path(__file__))
                self.assertEqual(len(errors), 1, "\n".join(errors))
                self.assertRegex(errors[0], re.escape(fragment).replace(re.escape("{line}"), r"\d+"))

    def test_a_model_is_a_file_of_the_models_folder(self):
        os.environ["FD_MODEL_DIR"] = os.path.join(ROOT, "tests", "data", "models")
        try:
            self.assertEqual(scene_lib.check_scene(with_targets(obj("Kid", components=[{"type": "Model", "file": "Rig"}]))), [])
            errors = scene_lib.check_scene(with_targets(obj("Kid", components=[{"type": "Model", "file": "Rgi"}])))
            self.assertEqual(len(errors), 1, "\n".join(errors))
            self.assertIn("component Model: field 'file': no model 'Rgi' in tests/data/models "
                          "(a NAME.glb there, named without .glb) (did you mean 'Rig'?)", errors[0])
        finally:
            del os.environ["FD_MODEL_DIR"]

    def test_references_and_bindings_accept_derived_types(self):
        # A small table of the form familyday prints: ProbeChild derives from ProbeBase.
        table = {
            "ProbeBase": {"name": "ProbeBase", "creatable": True, "isA": ["ProbeBase"], "fields": [],
                          "ops": [{"name": "Poke", "takesInt": False}]},
            "ProbeChild": {"name": "ProbeChild", "creatable": True, "isA": ["ProbeChild", "ProbeBase"], "fields": [],
                           "ops": [{"name": "Poke", "takesInt": False}]},
            "Other": {"name": "Other", "creatable": True, "isA": ["Other"], "ops": [], "fields": [
                {"name": "partner", "loadable": True, "kind": "ref", "target": "ProbeBase",
                 "accepts": ["ProbeBase", "ProbeChild"]},
                {"name": "onClick", "loadable": True, "kind": "array", "element": {"kind": "binding"}}]},
        }
        def scene(target):
            return [obj("Child", id="child", components=[{"type": "ProbeChild"}]),
                    obj("Plain", id="plain", components=[{"type": "Other"}]),
                    obj("User", components=[{"type": "Other", "partner": ref(target),
                                             "onClick": [{"target": ref(target), "call": "ProbeBase.Poke"}]}])]
        self.assertEqual(scene_lib.check_scene(scene("child"), table), [])
        errors = scene_lib.check_scene(scene("plain"), table)
        self.assertEqual(len(errors), 2, "\n".join(errors))
        self.assertIn("field 'partner': object #plain has no ProbeBase component", errors[0])
        self.assertIn("click binding target #plain has no ProbeBase component", errors[1])

    def test_well_formed_references_and_bindings_of_the_game_pass(self):
        scene = with_targets(
            obj("Spawn", id="spawn"),
            obj("Banner", components=[{"type": "SuccessBanner", "BannerImage": ref("picture"), "BannerSprites": ["A"]}]),
            obj("Controller2", components=[{"type": "GameManager", "Levels": [ref("spawn"), None],
                                            "Player": ref("spawn"), "InfoText": ref("text")}]),
            button("OK", "ok", "GameManager.InfoOK", (0.5, 0.5)),
            obj("Pedals", id="pedals", components=[{"type": "DriveControls"}]),
            button("Gas", "gas", "DriveControls.Throttle", (0.5, 0.5), target="pedals"),
        )
        scene[-1]["components"][-1]["onClick"][0]["arg"] = 100
        self.assertEqual(scene_lib.check_scene(scene), [])


class Generators(unittest.TestCase):
    def run_generator(self, path, **env):
        base = dict(os.environ)
        if base.get("FD_FAMILYDAY"):  # the generator runs in a folder of its own
            base["FD_FAMILYDAY"] = os.path.abspath(base["FD_FAMILYDAY"])
        with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as cwd:
            done = subprocess.run([sys.executable, path], cwd=cwd, capture_output=True, text=True,
                                  env=dict(base, FD_SCENE_OUT=out, **env))
            return done, os.listdir(out)

    def test_a_misspelt_field_is_refused_with_file_and_object_and_nothing_is_written(self):
        done, written = self.run_generator(os.path.join(HERE, "data", "misspelt_field.py"))
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(written, [])
        self.assertIn("tests/tools/data/misspelt_field.py: scene Misspelt: object 'GameController' (line 10): "
                      "component GameManager: unknown field 'InfoBx' (did you mean 'InfoBox'?)", done.stderr)
        self.assertIn("scene Misspelt not written: 1 problem", done.stderr)

    def test_without_a_type_table_nothing_is_written(self):
        done, written = self.run_generator(os.path.join(HERE, "data", "misspelt_field.py"),
                                           FD_FAMILYDAY=os.path.join(HERE, "no-such-program"))
        self.assertEqual(done.returncode, 1)
        self.assertEqual(written, [])
        self.assertIn("no-such-program is not a program that can be run", done.stderr)


if __name__ == "__main__":
    unittest.main()
