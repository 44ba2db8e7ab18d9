"""Pieces the front-end screens share: a button with any list of click bindings, a text line, a canvas."""
from scene_lib import image, obj, rect, ref


def bind(target, call, arg=None):
    b = {"target": ref(target), "call": call}
    if arg is not None:
        b["arg"] = arg
    return b


def btn(name, bindings, anchor, id=None, size=(220, 64), offset=(0, 0), label=None, sprite="Button",
        extra=None, active=True):
    """A button whose click runs `bindings` in order; `extra` components sit on the button's own object."""
    return obj(name, id=id, active=active,
               components=[rect(anchor, size, offset), image(sprite), {"type": "Button", "onClick": bindings}]
               + (extra or []),
               children=[obj("Label", components=[rect((0.5, 0.5), size), {"type": "TextLabel", "text": label or name}])])


def text(name, words, anchor, size=(900, 80), font=32, id=None):
    return obj(name, id=id, components=[rect(anchor, size), {"type": "TextLabel", "text": words, "fontSize": font}])


def canvas(name, children, id=None, sort=0, active=True, extra=None):
    return obj(name, id=id, active=active, components=[{"type": "Canvas", "sortOrder": sort}] + (extra or []),
               children=children)


def backdrop(sprite):
    return obj("Background", components=[rect((0.5, 0.5), (1280, 720)), image(sprite)])


def bar(name, id, sprite="LoadingBar", fill=0.0):
    """An image used as a bar, placed with `fill` (its behaviour sets it when it starts)."""
    return obj(name, id=id, components=[rect((0.5, 0.2), (800, 32)), dict(image(sprite), fillAmount=fill)])
