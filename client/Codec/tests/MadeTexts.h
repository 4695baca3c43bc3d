// Texts made from seed texts by a few edits each (a piece put in, a run cut out, a run repeated, a
// byte replaced): the inputs of the tests that compare a reader of ours with gloox's parser.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

class CMadeTexts {
public:
    CMadeTexts(std::vector<std::string> seeds, std::vector<std::string> pieces, unsigned seed)
        : m_seeds(std::move(seeds)), m_pieces(std::move(pieces)), m_random(seed) {}

    std::string Next() {
        std::string text = m_seeds[Pick(m_seeds.size())];
        for (size_t edits = 1 + Pick(4); edits > 0; --edits) {
            const size_t at = Pick(text.size() + 1);
            switch (Pick(4)) {
            case 0: text.insert(at, m_pieces[Pick(m_pieces.size())]); break;
            case 1: text.erase(at, 1 + Pick(6)); break;
            case 2: text.insert(at, text.substr(Pick(text.size() + 1), Pick(40))); break;
            default:
                if (at < text.size())
                    text[at] = m_pieces[Pick(m_pieces.size())][0];
                break;
            }
        }
        return text;
    }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

    std::vector<std::string> m_seeds;
    std::vector<std::string> m_pieces;
    std::mt19937 m_random;
};
