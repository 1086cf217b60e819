# SPDX-License-Identifier: MIT
# fish completion for moltavo-cli: its options; file names come by default.
complete -c moltavo-cli -s y -l yes -d 'Rename without asking'
complete -c moltavo-cli -s n -l dry-run -d 'Only show the names, rename nothing'
complete -c moltavo-cli -s 0 -l null -d 'Write NUL-terminated old and new names'
complete -c moltavo-cli -l undo -d 'Take back the last batch of a folder'
complete -c moltavo-cli -l verbose -d 'Write the diagnostic trace on standard error'
complete -c moltavo-cli -s h -l help -d 'Show the help'
complete -c moltavo-cli -l version -d 'Show the version'
