"""How the harness reads the program's answers back."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import callcheck  # noqa: E402
import cty_reference  # noqa: E402

LIST = [
    "K,United States,291,NA,05,08,37.53,91.67,5.0,K W;",
    "UA,European Russia,54,EU,16,29,53.65,-41.37,-4.0,UA;",
    "UA2,Kaliningrad,126,EU,15,29,54.72,-20.52,-2.0,UA2;",
    "UA9,Asiatic Russia,15,AS,17,30,55.88,-84.08,-7.0,UA9;",
    "FT/j,Europa Island,124,AF,39,53,-22.35,-40.37,-3.0,FT0E;",
]


class ReadingAnswers(unittest.TestCase):
    def test_records_go_back_to_their_calls_by_key(self):
        calls = ["W1AW", "QQ1AB", "DL/W1AW", "K1ABC"]
        # QQ1AB refused, a header repeated and a record without figures.
        stdout = (
            "key,name,latitude,longitude\n"
            "W1AW,W1AW United States,38,-92\n"
            "key,name,latitude,longitude\n"
            "DL/W1AW,DLW1AW Fed. Rep. of,51,10\n"
            "K1ABC,K1ABC United States,--,--\n"
        )
        self.assertEqual(
            callcheck.read_answers(calls, stdout),
            {0: ("W1AW United States", 38.0, -92.0), 2: ("DLW1AW Fed. Rep. of", 51.0, 10.0)},
        )
        with self.assertRaises(RuntimeError):
            callcheck.read_answers(["W1AW"], "key,name,latitude,longitude\nK1ABC,K1ABC United States,38,-92\n")

    def test_an_answer_names_its_entity_by_name_then_position(self):
        countries = cty_reference.CountryList(LIST)
        cases = [
            ("W1AW", ("W1AW United States", 38, -92), {"K"}),
            ("UA3ABC", ("UA3ABC European Russ", 54, 41), {"UA"}),  # name cut by the slot
            ("UA3ABC/P", ("UA3ABCP European Ru", 54, 41), {"UA"}),  # "/" dropped from the call
            ("UA9ABC", ("UA9ABC Asiatic Russia", 50, 80), {"UA9"}),  # a call area's own position
            ("UA4ABCDEFGHIJ", ("UA4ABCDEFGHIJ Eu", 58, 50), {"UA"}),  # two names begin so: the nearer
            ("UA2ABCDEFGHIJ", ("UA2ABCDEFGHIJ", 55, 21), {"UA2"}),  # no name left: the position
            ("JA1ABCDEFGHIJ", ("JA1ABCDEFGHIJ", 35, 139), set()),  # a position of no entity
            ("FN31", ("FN31", 41.5, -73), set()),  # a locator's square
            ("UA", ("European Russia", 54, 41), {"UA"}),  # a key's own name
        ]
        for call, answer, main_prefixes in cases:
            with self.subTest(call=call):
                got = callcheck.answered_entities(countries, call, answer)
                self.assertEqual({e.main_prefix for e in got}, main_prefixes)

    def test_the_programs_short_names_and_call_areas_are_read_back(self):
        countries = cty_reference.CountryList(LIST)
        table = callcheck.StarTable(["RUDEZOD.TAB 1\n", "E\t1\tUSA\n", "E\t4\tAs. Russia\n", "A\t1\tW\t1\t4236\t-7106\n"])
        cases = [
            ("W1AW", ("W1AW USA", 42.36, -71.06), {"K"}),
            ("UA9ABC", ("UA9ABC As. Russia", 55, 83), {"UA9"}),
            ("WA1ABC/QRPP", ("WA1ABC/QRPP", 42.36, -71.06), {"K"}),  # the callsign alone, at its area
            ("FN42", ("FN42", 42.5, -71), set()),
        ]
        for call, answer, main_prefixes in cases:
            with self.subTest(call=call):
                got = callcheck.answered_entities(countries, call, answer, table)
                self.assertEqual({e.main_prefix for e in got}, main_prefixes)


if __name__ == "__main__":
    unittest.main()
