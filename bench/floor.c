// SPDX-License-Identifier: MIT
/* The floor of a batch rename: list the directory once, then one renameat2 per file whose
 * name starts with the given prefix, to the same name with the prefix replaced. Nothing else:
 * no checks beyond the kernel's own refusal to replace. With --check, each file is first asked
 * with access(W_OK) and left alone if not writable: the least that an exact writability check
 * of every file adds to the renames.
 *   floor [--check] DIRECTORY OLD-PREFIX NEW-PREFIX */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    const int check = argc == 5 && strcmp(argv[1], "--check") == 0;
    if (argc != 4 + check) {
        fprintf(stderr, "usage: %s [--check] DIRECTORY OLD-PREFIX NEW-PREFIX\n", argv[0]);
        return 2;
    }
    argv += check;
    const char *oldPrefix = argv[2], *newPrefix = argv[3];
    const size_t oldLength = strlen(oldPrefix), newLength = strlen(newPrefix);

    DIR *directory = opendir(argv[1]);
    if (!directory) {
        perror(argv[1]);
        return 1;
    }
    size_t count = 0, capacity = 1024;
    char **names = malloc(capacity * sizeof *names);
    for (struct dirent *entry; (entry = readdir(directory));) {
        if (strncmp(entry->d_name, oldPrefix, oldLength) != 0)
            continue;
        if (count == capacity)
            names = realloc(names, (capacity *= 2) * sizeof *names);
        names[count++] = strdup(entry->d_name);
    }

    const int fd = dirfd(directory);
    char newName[4096];
    for (size_t i = 0; i < count; ++i) {
        const size_t rest = strlen(names[i] + oldLength);
        if (newLength + rest >= sizeof newName)
            return 1;
        memcpy(newName, newPrefix, newLength);
        memcpy(newName + newLength, names[i] + oldLength, rest + 1);
        if (check && faccessat(fd, names[i], W_OK, 0) != 0)
            continue;
        if (renameat2(fd, names[i], fd, newName, RENAME_NOREPLACE) != 0) {
            perror(names[i]);
            return 1;
        }
    }
    closedir(directory);
    return 0;
}
