"""Drawing code for tools/gen_art.py."""
