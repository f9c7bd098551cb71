"""The search locations, one module each. `ALL` lists them in the order of the story."""
from . import attic, bakery, garden, harbour, library, toyshop

ALL = [bakery, garden, library, toyshop, attic, harbour]
