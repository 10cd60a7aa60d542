"""The test's own reading of cty.csv, on a list small enough to see every rule."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cty_reference  # noqa: E402

# Shaped like the real list: override marks, an entity for other awards only
# ("*"), a callsign listed by two entities, exact callsigns with "/", and a
# main prefix (IS) that only another entity's prefix (I) begins.
LIST = """\
DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DB DL =DL0ABC/LH;
K,United States,291,NA,05,08,37.53,91.67,5.0,AA K W(4)[7] =KH6ND/7;
KH6,Hawaii,110,OC,31,61,21.12,157.48,10.0,AH6 KH6 NH6 =KH6ND;
VP2E,Anguilla,12,NA,08,11,18.23,63.00,4.0,VP2E;
OE,Austria,206,EU,15,28,47.33,-13.33,-1.0,OE =4U1A;
*4U1V,Vienna Intl Ctr,206,EU,15,28,48.20,-16.30,-1.0,=4U1A =4U1VIC;
UA,European Russia,54,EU,16,29,53.65,-41.37,-4.0,R U UA;
UA9,Asiatic Russia,15,AS,17,30,55.88,-84.08,-7.0,R9 U9 UA9(17)[30] UA0{AS};
I,Italy,248,EU,15,28,42.82,-12.58,-1.0,I;
IS,Sardinia,225,EU,15,28,40.15,-9.27,-1.0,IS0 IM0;
F,France,227,EU,14,27,46.00,-2.00,-1.0,F<46.0/-2.0> =F/KH6ND~-1.0~;
G,England,223,EU,14,27,52.77,1.47,0.0,G M;
"""


class CtyReference(unittest.TestCase):
    def setUp(self):
        self.countries = cty_reference.CountryList(LIST.splitlines(True))

    def test_callsigns_find_the_entity_the_rules_give(self):
        cases = [
            ("W1AW", "K"),  # longest prefix
            ("w1aw", "K"),  # in any case
            ("AH6XX", "KH6"),
            ("KH6ND", "KH6"),  # exact callsign
            ("KH6ND/7", "K"),  # exact callsign with "/", before the "/" rules
            ("F/KH6ND", "F"),  # exact, its override mark stripped
            ("4U1A", "OE"),  # listed twice: the DXCC entity
            ("4U1VIC", "*4U1V"),
            ("UA9ABC", "UA9"),  # override marks stripped from prefixes
            ("UA0ABC", "UA9"),
            ("IS0XYZ", "IS"),
            ("IS2XYZ", "I"),  # IS is a main prefix, not a listed one
            ("DL/W1AW", "DL"),  # a prefix names the place, before or after
            ("W1AW/KH6", "KH6"),
            ("KH6/W1AW", "KH6"),
            ("VP2E/W1AW", "VP2E"),  # as long as the callsign, but a prefix
            ("DL1ABC/W6", "K"),  # a call area
            ("M/DL1ABC", "G"),  # a prefix that is a suffix elsewhere
            ("DL1ABC/P", "DL"),  # how the station works: no place
            ("DL1ABC/QRP", "DL"),
            ("KH6XX/A", "KH6"),
            ("G4ABC/70", "G"),  # an award's number
            ("W1AW/E", "K"),  # a part no prefix begins
            ("F/DL1ABC/P", "F"),
            ("W1AW/6", "K"),  # a new call area of the same country
            ("UA3DFM/9", "UA9"),  # a new call area of another entity
            ("UA9ABC/3/P", "UA"),
            ("DL0ABC/LH", "DL"),
            ("W1AW/MM", None),  # maritime or aeronautical mobile: no place
            ("DL1ABC/AM", None),
            ("VP2/W1AW", None),  # a place part of no entity
            ("QQ1ABC", None),
            ("", None),
        ]
        for call, main_prefix in cases:
            with self.subTest(call=call):
                entity = self.countries.resolve(call)
                self.assertEqual(entity.main_prefix if entity else None, main_prefix)

    def test_star_names_and_positions_are_the_stars(self):
        russia = self.countries.resolve("UA3ABC")
        self.assertEqual(russia.star_position(), (54, 41))  # west positive turned east
        self.assertEqual(self.countries.resolve("W1AW").star_position(), (38, -92))
        self.assertEqual(self.countries.resolve("I1ABC").star_position(), (43, 13))  # 12.58 W of the list
        halves = cty_reference.CountryList(["X,Half Land,1,EU,1,1,-12.50,2.50,0.0,X;"])
        self.assertEqual(halves.entities[0].star_position(), (-13, -3))  # halves away from zero
        long_name = cty_reference.CountryList(["X,Tristan da Cunha & Gough Islands,1,AF,1,1,0,0,0,X;"])
        self.assertEqual(long_name.entities[0].star_name(), "Tristan da Cunha & Gough")

    def test_a_damaged_list_is_refused(self):
        for lines in (["DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL"], ["DL,Germany,EU"]):
            with self.subTest(lines=lines), self.assertRaises(ValueError):
                cty_reference.CountryList(lines)
        with self.assertRaises(ValueError):
            cty_reference.CountryList(["A,One,1,EU,1,1,0,0,0,AB;", "B,Two,2,EU,1,1,0,0,0,AB;"])


if __name__ == "__main__":
    unittest.main()
