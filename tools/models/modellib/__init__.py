"""The pieces of the model generator (tools/models/generate.py): the glTF writer, shapes, the palette,
the shared skeleton, the people and their clips, the props."""
