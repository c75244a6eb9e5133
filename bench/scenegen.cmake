vg_bench(scenegen vg_world)
