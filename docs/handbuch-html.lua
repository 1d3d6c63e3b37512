-- SPDX-License-Identifier: GPL-3.0-or-later
-- The handbook as one page: a link to the worksheet goes to its chapter on
-- the same page; a link to another document of the clone keeps its text
-- only, since the page travels without them.
function Link(link)
  if link.target == "arbeitsblatt.md" then
    link.target = "#arbeitsblatt-bewegungen-im-weg-zeit-diagramm"
    return link
  end
  if link.target:match("%.md$") or link.target:match("%.md#") then
    return link.content
  end
end
