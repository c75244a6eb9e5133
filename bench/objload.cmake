vg_bench(objload vg_render tinyobjloader)
