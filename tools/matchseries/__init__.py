"""Series of whole games between two teams (tools/series):

    game        one game on its own sync server: the figures of each team
    lineup      what --ours / --theirs name: a configuration file, a profile
                of the shipped configuration, or a command starting a team
    statistics  mean goal difference, its standard error, wins/draws/losses, table
    output      a game's result file (resume), CSV, JSON and the plot
"""
