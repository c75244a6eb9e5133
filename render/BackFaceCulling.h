#pragma once
// Back-face culling across a pass that mixes solid and open models. With the culling switch on
// every back face is culled, as before; otherwise only solid models' back faces are, which the
// picture never shows. GL state changes only when the next model needs a different one.
class BackFaceCulling {
public:
    // GL_CULL_FACE must stand as cullEverything says (start-up and the switch keep it so).
    BackFaceCulling(bool cullEverything, bool cullSolids);

    // Before drawing a model: solid ones (closed, seen only from outside) have their back faces culled.
    void forModel(bool solid);
    // GL_CULL_FACE back as the switch says.
    void restore();

private:
    void set(bool enabled);

    bool cullEverything_;
    bool cullSolids_;
    bool enabled_;
};
