"""Ending what a test started on its own X server: the programs first, then the server."""


def stop(programs, server):
    """Kills every program still running and ends the X server, waiting for each."""
    for process in programs:
        if process.poll() is None:
            process.kill()
            process.wait()
    server.terminate()
    server.wait()
