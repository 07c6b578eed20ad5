// The platform library's anchor: every device lives in its own folder.
