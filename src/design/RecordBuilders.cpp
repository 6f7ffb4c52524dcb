/*
 * Builds the tool controls and cover elements that the designer records are made of. Tool fills
 * every field of a ToolControl: names are read as Latin-1, the caption as UTF-8, and the command
 * is moved in. FrameTool, LinkTool and InfoLinkTool call it with a fixed kind, and the two link
 * builders give it a zero-sized rectangle at the point. TemplateLinks and AddEffectLinks append
 * fixed sets of links to the caller's vector, so the order in which a record calls them sets the
 * order of its controls.
 */
#include "design/RecordBuilders.h"

namespace tn {

ToolControl Tool(ToolKind kind, const char *name, const char *parent, const char *caption, const QRect &at,
                 ToolCommand command, std::optional<ToolIcon> icon) {
  ToolControl c;
  c.kind = kind;
  c.name = QLatin1String(name);
  c.parent = QLatin1String(parent);
  // The caption is decoded as UTF-8 so that accented captions such as "Négatif" keep their
  // letters, while names and parents are plain Latin-1.
  c.caption = QString::fromUtf8(caption);
  c.place = at;
  c.icon = icon;
  c.command = std::move(command);
  return c;
}

ToolControl FrameTool(const char *name, const char *caption, const QRect &at) {
  return Tool(ToolKind::Frame, name, "", caption, at);
}

ToolControl LinkTool(const char *name, const char *parent, const char *caption, QPoint at,
                     std::optional<ToolIcon> icon, ToolCommand command) {
  // Tool takes the command before the icon, so the arguments are passed in that order here.
  return Tool(ToolKind::Link, name, parent, caption, QRect(at, QSize(0, 0)), std::move(command), icon);
}

ToolControl InfoLinkTool(const char *name, const char *parent, QPoint at, ToolCommand command) {
  return Tool(ToolKind::InfoLink, name, parent, "", QRect(at, QSize(0, 0)), std::move(command));
}

void TemplateLinks(std::vector<ToolControl> &tools, const char *frame, int infoX) {
  // Only `infoX` changes from one frame to another; the load link, the save link and the info link
  // always sit at y 210, 450 and 285.
  tools.push_back(LinkTool("CmdTemplateLoad", frame, "Charger...", {120, 210}, std::nullopt, {ToolAction::TemplateLoad, {}, 0}));
  tools.push_back(LinkTool("CmdTemplateSave", frame, "Sauvegarder...", {120, 450}, std::nullopt, {ToolAction::TemplateSave, {}, 0}));
  tools.push_back(InfoLinkTool("CmdTemplateInfo", frame, {infoX, 285}, {ToolAction::TemplateInfo, {}, 0}));
}

void AddEffectLinks(std::vector<ToolControl> &tools, const char *frame, const std::array<QPoint, 6> &at) {
  // Each row's `effect` number becomes the third field of its command; row i is placed at `at[i]`.
  const struct {
    const char *name, *caption;
    int effect;
    ToolIcon icon;
  } effects[] = {
      {"EffetFlou", "Flou", 3, ToolIcon::Blur},          {"EffetGris", "Niveaux de gris", 12, ToolIcon::Grey},
      {"EffetRelief", "Reliefs", 8, ToolIcon::Relief},   {"EffetGravure", "Accentuer", 1, ToolIcon::Sharpen},
      {"EffetAdoucir", "Adoucir", 5, ToolIcon::Soften}, {"EffetNegatif", "Négatif", 2, ToolIcon::Negative},
  };
  // The loop is bounded by `at`, whose six places match the six table rows one for one.
  for (std::size_t i = 0; i < at.size(); ++i)
    tools.push_back(LinkTool(effects[i].name, frame, effects[i].caption, at[i], effects[i].icon,
                             {ToolAction::Effect, {}, effects[i].effect}));
}

CoverElement PlacedElement(const QString &name, ElementKind kind, const QString &parent, const QRectF &at) {
  CoverElement e;
  e.name = name;
  e.kind = kind;
  e.parent = parent;
  // The QRectF gives the corner and the size, so `at` (100, 200, 50, 30) yields left 100, top 200,
  // width 50, height 30.
  e.left = at.left(), e.top = at.top(), e.width = at.width(), e.height = at.height();
  return e;
}

}  // namespace tn
