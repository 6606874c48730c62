// The drawing layer: the scheme and the diagrams on any QPaintDevice.
namespace kolvar::graphics {
}
