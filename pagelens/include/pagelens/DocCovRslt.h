// The values documents and their converted pages are described with.
#pragma once

#include <cstdint>

#include <QMetaType>

namespace DocCovRslt {

// Kind of the document a display manager shows.
enum DOCRSLT_TYPE : int32_t {
    DOCRSLT_PLAIN = 0,  // pages are pictures (any value other than the two below)
    DOCRSLT_PPT = 1,    // pages carry slide-animation data
    DOCRSLT_NONE = 3,   // no document: pages cannot be added (3 and above)
};

// What the data of a page result file holds.
enum PAGE_FORMAT_DEF : int32_t {
    PAGE_FORMAT_AUTO = 0,  // encoder's choice of JPEG or PNG
    PAGE_FORMAT_OTHER = 1,
    PAGE_FORMAT_JPG = 2,
    PAGE_FORMAT_PPTANIM = 3,
    PAGE_FORMAT_PNG = 4,
    PAGE_FORMAT_NONE = 5,  // no usable result
};

// Why an encoding run failed.
enum COVER_ERR_DEF : int32_t {
    COVER_ERR_CANCELED = 1,
    COVER_ERR_ENCODE = 9,
};

}  // namespace DocCovRslt

Q_DECLARE_METATYPE(DocCovRslt::DOCRSLT_TYPE)
Q_DECLARE_METATYPE(DocCovRslt::PAGE_FORMAT_DEF)
Q_DECLARE_METATYPE(DocCovRslt::COVER_ERR_DEF)
