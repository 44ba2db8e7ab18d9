"""The parts of MainScene, one module per concern: the controller, the world the levels share, the
canvas with its panels, and one module per level under levels/. main_scene.py puts them together."""
