# Resources of a deliverable come from one resource list (resources/<name>/resources.list).
# corvane_add_resources(TARGET <target> LIST <file> [DEPENDS <targets-or-files>...])
# turns it into the Windows .rc (Windows builds) or the portable resource table
# (other builds) and adds that to the target. Implemented with the resource
# compiler tool under tools/.
