# SPDX-License-Identifier: MIT
# bash completion for moltavo-cli: its options, file names for EXAMPLE, NEW-NAME and FILE, and
# a folder after --undo.
_moltavo_cli()
{
    local cur prev words cword
    _init_completion || return

    local i
    for ((i = 1; i < cword; i++)); do
        # After --, even a word that starts with - is a name.
        if [[ ${words[i]} == -- ]]; then
            _filedir
            return
        fi
    done
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-y --yes -n --dry-run -0 --null --undo --verbose -h --help
            --version --' -- "$cur"))
        return
    fi
    # --undo takes a folder.
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == --undo ]]; then
            _filedir -d
            return
        fi
    done
    _filedir
} &&
    complete -F _moltavo_cli moltavo-cli
