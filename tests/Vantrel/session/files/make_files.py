"""Writes the foreign drawing the session tests open: two entities, as ezdxf writes them.

Run with the system's Python (the one that carries ezdxf) from this folder."""
import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((0, 0), (10, 5))
msp.add_circle((4, 2), 3)
doc.saveas("two_entities.dxf")
