// Linked into the page builds (--js-library): where emscripten's WebGL calls differ from GL ES.
//
// glBufferSubData of 0 bytes uploads nothing in GL ES, but emscripten hands WebGL 2 a length of
// 0, which WebGL reads as "the rest of the source", the whole wasm heap: "INVALID_VALUE:
// bufferSubData: buffer overflow". SDL's renderer makes such a call on a frame with no vertices.
// SDL finds the function through its emscripten_ name, so that name is pointed here too.
mergeInto(LibraryManager.library, {
  glBufferSubData__deps: ['$GL'],
  glBufferSubData: function(target, offset, size, data) {
    if (!size) return;
    if (GL.currentContext.version >= 2) {
      GLctx.bufferSubData(target, offset, HEAPU8, data, size);
      return;
    }
    GLctx.bufferSubData(target, offset, HEAPU8.subarray(data, data + size));
  },
  emscripten_glBufferSubData: 'glBufferSubData',
});
