#pragma once
// Builders of the designer records' data: tool controls and cover elements, in twips.

#include <QPoint>
#include <QRect>
#include <QRectF>

#include <array>
#include <optional>
#include <vector>

#include "design/DesignerRecord.h"

namespace tn {

// A tool control, `at` within its frame (`parent`; empty: the window). Links take their
// own size: only the corner of `at` counts for them.
ToolControl Tool(ToolKind kind, const char *name, const char *parent, const char *caption, const QRect &at,
                 ToolCommand command = {}, std::optional<ToolIcon> icon = {});
// A frame of the panel, in the window.
ToolControl FrameTool(const char *name, const char *caption, const QRect &at);
// A link at `at` in its frame, its icon left of it.
ToolControl LinkTool(const char *name, const char *parent, const char *caption, QPoint at,
                     std::optional<ToolIcon> icon, ToolCommand command);
// The information link ("?") at `at` in its frame.
ToolControl InfoLinkTool(const char *name, const char *parent, QPoint at, ToolCommand command);

// The six poster-effect links of a frame, "Flou" to "Négatif", at these places in that order.
void AddEffectLinks(std::vector<ToolControl> &tools, const char *frame, const std::array<QPoint, 6> &at);

// The template links of a frame at its left edge, without icons (there is no room for one),
// and the information link at `infoX`.
void TemplateLinks(std::vector<ToolControl> &tools, const char *frame, int infoX);

// An element of the cover at `at` within its parent (empty: the window).
CoverElement PlacedElement(const QString &name, ElementKind kind, const QString &parent, const QRectF &at);

}  // namespace tn
