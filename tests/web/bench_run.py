#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A benchmark, not a test: the CPU time a run costs the browser in headless
Chromium with its software WebGL, over SECONDS (default 60) of a run of
vehicle 1 (0 m, 10 m/s upwards, which lasts 100 s): the page's main thread
(Chromium's own TaskDuration) and each kind of Chromium process, from /proc,
and the ticks the program made in that time (from the run's pause
announcement); with RUNS (default 1) fresh browsers, the median of each.

bench_run.py BUILD-WEB-PACKAGE [SECONDS] [RUNS]"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roads  # noqa: E402

TICK = os.sysconf('SC_CLK_TCK')


def processes(root):
    """CPU seconds of root's descendants by their --type (browser for none)."""
    children = {}
    for pid in filter(str.isdigit, os.listdir('/proc')):
        try:
            stat = open('/proc/%s/stat' % pid).read()
            cmd = open('/proc/%s/cmdline' % pid).read().replace('\0', ' ').split()
        except OSError:
            continue
        fields = stat[stat.rindex(')') + 2:].split()
        children.setdefault(int(fields[1]), []).append((int(pid), cmd, (int(fields[11]) + int(fields[12])) / TICK))
    found, todo = {}, [root]
    while todo:
        for pid, cmd, cpu in children.get(todo.pop(), []):
            kind = next((a[7:] for a in cmd if a.startswith('--type=')), 'browser') if 'chrom' in cmd[0] else None
            if kind:
                found[kind] = found.get(kind, 0) + cpu
            todo.append(pid)
    return found


def one_run(out, seconds):
    """One run in a fresh browser: the CPU seconds by what spent them."""
    server = roads.serve(os.path.join(out, 'Vantrello-web'))
    driver = roads.browser()
    try:
        page = roads.Page(driver, os.path.join(out, 'shots'))
        driver.get('http://127.0.0.1:%d/index.html' % server.server_port)
        at, _ = roads.started(page)
        page.settle()
        at = roads.vehicle_one_alone(page, at)
        driver.execute_cdp_cmd('Performance.enable', {})

        def busy():
            metrics = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
            return next(m['value'] for m in metrics if m['name'] == 'TaskDuration')
        root = driver.service.process.pid
        page.keys('s', alt=True)
        at, _ = page.until_announced(r'^Lauf gestartet', at)
        before, procs_before, start = busy(), processes(root), time.monotonic()
        while time.monotonic() - start < seconds:
            time.sleep(0.5)
        page.keys(' ')
        _, paused = page.until_announced(r'^Lauf angehalten bei ', at)
        took = time.monotonic() - start
        after, procs_after = busy(), processes(root)
        print('%.1f s of a run (%s): page main thread %.2f s CPU' % (took, paused, after - before))
        cpu = {'page main thread': after - before}
        for kind in sorted(procs_after):
            cpu[kind + ' processes'] = procs_after[kind] - procs_before.get(kind, 0)
            print('  %s processes: %.2f s CPU' % (kind, cpu[kind + ' processes']))
        return cpu
    finally:
        driver.quit()
        server.shutdown()


def main():
    out = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    results = [one_run(out, seconds) for _ in range(runs)]
    if runs > 1:
        print('medians of %d runs of %.0f s:' % (runs, seconds))
        for kind in results[0]:
            print('  %s: %.2f s CPU' % (kind, statistics.median(r.get(kind, 0) for r in results)))


if __name__ == '__main__':
    main()
